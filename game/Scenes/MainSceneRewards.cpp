// The free gift and the free-gems offer, with the gift's interval ladder, its two tables and their
// weights: a short first wait that grows to six hours, star gifts that help towards the meter and gem
// gifts that are mostly small with a rare larger one.
#include "game/Managers/cFreeGemsManager.h"
#include "game/Managers/cFreeGiftManager.h"
#include "game/Scenes/MainSceneParts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {

using Item = cFreeGiftManager::cFreeGiftItems;

Item Gift(const char* currency, float weight, std::int32_t min, std::int32_t max) {
    Item item;
    item.m_SoomlaID = currency;
    item.m_Weighting = weight;
    item.m_AmountMin = min;
    item.m_AmountMax = max;
    return item;
}

}  // namespace

void AddRewardObjects(engine::Scene& scene) {
    // The scene is built as one creation group, so Awake sees the values set here.
    auto& gift = scene.CreateObject("FreeGiftManager").AddComponent<cFreeGiftManager>();
    gift.m_StarsRewardWeighting = 1;
    gift.m_GemsRewardWeighting = 1;
    gift.m_FreeGiftTimeIntervals = {300, 1800, 3600, 10800, 21600};
    gift.m_StarsFreeGiftItems = {
        Gift("currency_stars", 3, 10, 20),
        Gift("currency_stars", 2, 20, 35),
        Gift("currency_stars", 1, 35, 50),
    };
    gift.m_GemsFreeGiftItems = {
        Gift("currency_gems", 4, 5, 10),
        Gift("currency_gems", 3, 10, 15),
        Gift("currency_gems", 2, 15, 25),
        Gift("currency_gems", 1, 25, 40),
    };

    scene.CreateObject("FreeGemsManager").AddComponent<cFreeGemsManager>();
}
