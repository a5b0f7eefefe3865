#pragma once
// The 14 bones of the authored stickman rig, by their paths below a fighter's root, pelvis
// first; the tests check the authored templates against this list.
namespace testsupport {

inline const char* const kStickmanBonePaths[] = {
    "Stickman/Pelvis_BBB",
    "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB",
    "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB",
    "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB/TTTTTTTT/Neck_HHH",
    "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB/TTTTTTTT/Neck_HHH/TTTTTTTT/Head_HHH",
    "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB/TTTTTTTT/Hand_HHHAND",
    "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB/TTTTTTTT/Hand_HHHAND/TTTTTTTT/L_Arm_HHHAND",
    "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB/TTTTTTTT/Hand_HHHAND/TTTTTTTT/L_Arm_HHHAND/"
    "TTTTTTTT/L_Wrist_HHHAND",
    "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB/TTTTTTTT/Hand_HHHAND/TTTTTTTT/R_Arm_HHHAND",
    "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB/TTTTTTTT/Hand_HHHAND/TTTTTTTT/R_Arm_HHHAND/"
    "TTTTTTTT/R_Wrist_HHHAND",
    "Stickman/Pelvis_BBB/TTTTTTTT/L_Femoral_LLL",
    "Stickman/Pelvis_BBB/TTTTTTTT/L_Femoral_LLL/TTTTTTTT/L_Leg_LLL",
    "Stickman/Pelvis_BBB/TTTTTTTT/R_Femoral_LLL",
    "Stickman/Pelvis_BBB/TTTTTTTT/R_Femoral_LLL/TTTTTTTT/R_Leg_LLL",
};

} // namespace testsupport
