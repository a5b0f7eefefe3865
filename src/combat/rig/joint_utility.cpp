/*
 * Carries hinge joint settings between live joints, plain records and text. getAllJoint builds one
 * record per hinge, toJson writes each as a line of JSON, fromJson parses such lines back, and
 * applyJoints writes records onto the hinges whose object names match. Unlimited values have one
 * form inside records and another on joints, and inInfinity and outInfinity convert at that
 * border. Nothing is kept between calls, so a record is a snapshot that does not follow later
 * changes to its joint.
 */
#include "combat/rig/joint_utility.h"

#include "foundation/utilities/uni_go_func.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/text_format.h"
#include "platform/core/transform.h"
#include "platform/physics/hinge_joint_2d.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

using engine::GameObject;
using engine::HingeJoint2D;
using Record = JointUtility::StickmanJoint;

namespace {

// Looks at direct children only and compares case exactly, unlike getJointByName. Among children
// of the same name the first wins.
GameObject* childNamed(GameObject* go, const std::string& name) {
    for (int i = 0; i < go->childCount(); ++i)
        if (go->child(i)->name() == name) return go->child(i);
    return nullptr;
}

// JSON has no literal for infinity or NaN, and the library would write null, which readFloat
// rejects. The strings chosen here are the ones readFloat accepts.
nlohmann::ordered_json floatJson(float v) {
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (std::isnan(v)) return "NaN";
    return v;
}

// A float field: a number, or "Infinity" / "-Infinity" / "NaN" as the writer gives them.
bool readFloat(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true; // missing fields keep their defaults
    if (it->is_number()) {
        // Read as double so that the size can be tested before narrowing. The bound 2^128 - 2^103
        // lies halfway between the largest float, 2^128 - 2^104, and 2^128. A value of 1e39
        // therefore becomes infinity, while 3.4e38 stays finite.
        double d = it->get<double>();
        if (std::isnan(d)) out = std::numeric_limits<float>::quiet_NaN();
        // Beyond what rounds to the largest float: unlimited.
        else if (std::fabs(d) >= std::ldexp(1.0, 128) - std::ldexp(1.0, 103))
            out = d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        else out = static_cast<float>(d);
        return true;
    }
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        if (s == "Infinity") out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity") out = -std::numeric_limits<float>::infinity();
        else if (s == "NaN") out = std::numeric_limits<float>::quiet_NaN();
        else return false;
        return true;
    }
    return false;
}

// A missing key keeps the default and counts as success. The numbers 0 and 1 are not accepted as
// booleans and reject the record.
bool readBool(const nlohmann::json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// Parsing runs with exceptions off, so bad text yields a discarded value instead of a throw. One
// field of the wrong type drops the whole record, but "{}" is valid and gives the defaults with an
// empty name.
std::optional<Record> readRecord(const std::string& line) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    Record r;
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) return std::nullopt;
        r.name = it->get<std::string>();
    }
    bool ok = readBool(j, "useMotor", r.useMotor) && readBool(j, "useLimit", r.useLimit) &&
              readFloat(j, "motorSpeed", r.motorSpeed) && readFloat(j, "maxMotorTorque", r.maxMotorTorque) &&
              readFloat(j, "limitMin", r.limitMin) && readFloat(j, "limitMax", r.limitMax) &&
              readFloat(j, "breakForce", r.breakForce) && readFloat(j, "breakTorque", r.breakTorque);
    if (!ok) return std::nullopt;
    return r;
}

} // namespace

// Stores the values as given, without inInfinity. Booleans convert silently to float, so arguments
// in the wrong order can still compile.
Record::StickmanJoint(std::string name, bool useMotor, float motorSpeed, float maxMotorTorque, bool useLimit,
                      float limitMin, float limitMax, float breakForce, float breakTorque)
    : name(std::move(name)), useMotor(useMotor), useLimit(useLimit), motorSpeed(motorSpeed),
      maxMotorTorque(maxMotorTorque), limitMin(limitMin), limitMax(limitMax), breakForce(breakForce),
      breakTorque(breakTorque) {}

Record::StickmanJoint(const HingeJoint2D& joint, const std::optional<std::string>& colliderName) {
    GameObject* go = joint.gameObject();
    name = go->name();
    useMotor = joint.useMotor();
    useLimit = joint.useLimits();
    motorSpeed = inInfinity(joint.motor().motorSpeed);
    maxMotorTorque = inInfinity(joint.motor().maxMotorTorque);
    limitMin = inInfinity(joint.limits().min);
    limitMax = inInfinity(joint.limits().max);
    breakForce = inInfinity(joint.breakForce());
    breakTorque = inInfinity(joint.breakTorque());
    if (colliderName) {
        if (GameObject* limb = childNamed(go, *colliderName)) {
            // With limits (-30, 45) and a limb turned by -20 degrees, the record holds (-50, 25).
            // The joint itself is not changed, and an infinite limit stays infinite under the
            // addition.
            float z = signedZAngle(*limb->transform());
            limitMin += z;
            limitMax += z;
        }
    }
}

// Folds true infinity and math::Infinity into one value, so records compare equal whichever form
// the joint used.
float Record::inInfinity(float v) {
    if (std::isinf(v) || v == engine::math::Infinity || v == -engine::math::Infinity) return kUnlimited;
    return v;
}

float Record::outInfinity(float v) { return std::isinf(v) ? engine::math::Infinity : v; }

// A turn of -20 degrees has qz = sin(-10°), about -0.17, and ez = 340, giving -20. A turn of 200
// has qz of about 0.98 and stays 200, so the result is not wrapped to the range -180 to 180.
float Record::getZAngle(float qz, float ez) { return qz >= 0 ? ez : ez - 360.0f; }

float Record::signedZAngle(const engine::Transform& t) {
    engine::Quat q = t.localRotation();
    return getZAngle(q.z, engine::math::eulerZ(q));
}

// Each flag selects a group that is written whole, values together with their use switch. Groups
// not selected keep what the joint has.
void Record::applyToJoint(HingeJoint2D& joint, bool limit, bool motor, bool breakforce) const {
    if (limit) {
        joint.setLimits({outInfinity(limitMin), outInfinity(limitMax)});
        joint.setUseLimits(useLimit);
    }
    if (motor) {
        joint.setMotor({outInfinity(motorSpeed), outInfinity(maxMotorTorque)});
        joint.setUseMotor(useMotor);
    }
    if (breakforce) {
        joint.setBreakForce(outInfinity(breakForce));
        joint.setBreakTorque(outInfinity(breakTorque));
    }
}

// Objects without a hinge add nothing, so positions in the result need not line up with positions
// in `objects`. Match records by name instead.
std::vector<Record> JointUtility::getAllJoint(const std::vector<GameObject*>& objects,
                                              const std::optional<std::string>& colliderName) {
    std::vector<Record> out;
    for (GameObject* go : objects) {
        if (!go) continue;
        if (auto* hinge = go->getComponent<HingeJoint2D>()) out.emplace_back(*hinge, colliderName);
    }
    return out;
}

// Hinges without a matching record keep their settings, and several bones of the same name all
// receive the same record.
void JointUtility::applyJoints(GameObject* object, const std::vector<Record>& joints) {
    if (!object) return;
    for (GameObject* go : UniGOFunc::getAllChildren(object)) {
        auto* hinge = go->getComponent<HingeJoint2D>();
        if (!hinge) continue;
        if (auto record = getJointByName(go->name(), joints)) record->applyToJoint(*hinge, true, true, true);
    }
}

// Returns a copy. With duplicate names, including those that differ only in case, later records
// are never reached.
std::optional<Record> JointUtility::getJointByName(const std::string& name, const std::vector<Record>& joints) {
    std::string want = engine::text::toLower(name);
    for (const Record& r : joints)
        if (engine::text::toLower(r.name) == want) return r;
    return std::nullopt;
}

// Passes no collider name, so limits are written as they stand on the joints, without the limb
// angle added.
std::string JointUtility::toJson(GameObject* object) {
    return toJson(getAllJoint(UniGOFunc::getAllChildren(object), std::nullopt));
}

std::string JointUtility::toJson(const std::vector<Record>& joints) {
    std::string out;
    for (const Record& r : joints) {
        // The ordered variant keeps keys in the order they are assigned, where the plain one would
        // sort them.
        nlohmann::ordered_json j;
        j["name"] = r.name;
        j["useMotor"] = r.useMotor;
        j["useLimit"] = r.useLimit;
        j["motorSpeed"] = floatJson(r.motorSpeed);
        j["maxMotorTorque"] = floatJson(r.maxMotorTorque);
        j["limitMin"] = floatJson(r.limitMin);
        j["limitMax"] = floatJson(r.limitMax);
        j["breakForce"] = floatJson(r.breakForce);
        j["breakTorque"] = floatJson(r.breakTorque);
        // Without an indent, dump gives a single line and escapes line breaks inside names, which
        // keeps one record per line. It throws if a name is not valid UTF-8.
        out += j.dump();
        out += '\n';
    }
    return out;
}

std::vector<Record> JointUtility::fromJson(const std::string& text) {
    std::vector<Record> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before the blank test, so the number in the warning matches the line's place in
        // the text.
        ++number;
        // An empty line passes as blank too, as does one holding only a carriage return. The
        // unsigned char parameter matters because isspace is undefined for negative values.
        if (std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); })) continue;
        if (auto r = readRecord(line)) out.push_back(std::move(*r));
        else
            engine::Log::warning("JointUtility.fromJson: line " + std::to_string(number) +
                                 " is no joint record, skipped");
    }
    return out;
}

void JointUtility::fromJson(GameObject* object, const std::string& text) { applyJoints(object, fromJson(text)); }
