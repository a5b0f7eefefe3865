#include "online/f_on_find_competitor.h"

void FOnFindCompetitor::findCompetitor(const FindCompetitorInformation&, std::function<void(PairedInformation)>,
                                       std::function<void()>, std::function<void()>&, std::function<void()>&) {
    // No pairing service: the search stays open and the caller's actions stay as preset.
}
