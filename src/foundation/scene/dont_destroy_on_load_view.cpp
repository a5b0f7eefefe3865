/*
 * Decides on waking, by counting the live views, whether this object is kept or destroyed.
 */
#include "foundation/scene/dont_destroy_on_load_view.h"

void DontDestroyOnLoadView::awake() {
    int live = 0;
    // The count includes this view, so 1 means it is alone; views already marked for destruction
    // do not count as rivals.
    for (DontDestroyOnLoadView* view : engine::Scenes::findObjectsOfType<DontDestroyOnLoadView>())
        if (!view->isDestroyPending()) ++live;
    if (live < 2) engine::keepAcrossScenes(gameObject());
    else engine::destroy(gameObject());
}
