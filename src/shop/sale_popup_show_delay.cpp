/*
 * Waits out the authored delay in a routine, asks for a random timely sale popup, then removes the
 * component through a handle that may have emptied meanwhile.
 */
#include "shop/sale_popup_show_delay.h"

#include "foundation/utilities/uni_go_func.h"
#include "shop/sale_popup_controller.h"

void SalePopupShowDelay::reflect(engine::TypeBuilder<SalePopupShowDelay>& t) {
    t.field("delay", &SalePopupShowDelay::delay);
}

void SalePopupShowDelay::start() {
    engine::Ref<SalePopupShowDelay> self(this);
    startRoutine(UniGOFunc::delayCoroutine(
        [self] {
            SalePopupController::showTimelyPopup(kMinutesBetween, true);
            if (self) engine::destroy(self.get());
        },
        delay));
}
