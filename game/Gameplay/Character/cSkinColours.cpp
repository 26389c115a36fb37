/*
 * Turns indices drawn from two weighted shuffle bags into colours of the skin table. Awake fills
 * both bags with the same indices and weights, so it has to run before the first draw, and every
 * lookup ends in the range check of ColourAt.
 */
#include "game/Gameplay/Character/cSkinColours.h"

#include "framework/Runtime/Main.h"
#include "game/ExecutionOrder.h"
#include "game/Managers/cGameManager.h"

engine::Color cSkinColours::GetRandomColor() { return ColourAt(m_ColorsBag.GetNext()); }

engine::Color cSkinColours::GetDeterministicColor() { return ColourAt(m_DeterministicBag.GetNext()); }

void cSkinColours::ResetDetermisticBag() { m_DeterministicBag.SetSeed(_deterministicSeed); }

engine::Color cSkinColours::FirstColour() const { return ColourAt(0); }

int cSkinColours::ExecutionOrder() const { return ExecutionOrder::SkinColours; }

void cSkinColours::Awake() {
    if (Main::GameManager) Main::GameManager->m_SkinColours = this;
    for (std::size_t i = 0; i < m_SkinColours.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        m_ColorsBag.Add(index, m_SkinColours[i].m_Probability);
        m_DeterministicBag.Add(index, m_SkinColours[i].m_Probability);
    }
}

engine::Color cSkinColours::ColourAt(std::int32_t index) const {
    // While the table is empty every index fails this check, so the answer is white.
    if (index < 0 || static_cast<std::size_t>(index) >= m_SkinColours.size()) return engine::Color::white();
    return m_SkinColours[static_cast<std::size_t>(index)].m_Color;
}
