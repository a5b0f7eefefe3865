/*
 * Ties each demo component class to the string name under which the registry knows it.
 */
#include "app/demo/register_demo_types.h"

#include "app/demo/demo_click_counter.h"
#include "app/demo/demo_reward_button.h"
#include "platform/core/type_registry.h"

void registerDemoTypes(engine::TypeRegistry& registry) {
    registry.add<DemoClickCounter>("DemoClickCounter");
    registry.add<DemoRewardButton>("DemoRewardButton");
}
