/*
 * Instantiates the listed page templates under the canvas "UI" and works out the margins that the
 * safe area and a banner advert take from it. Awake publishes the manager through Main and Start
 * builds the pages, while pages and text fields enter the registries by calling in themselves.
 * Page calls look the id up in the registry and forward to the page found. The banner and
 * safe-area events each store their values and then run the same border calculation, so the
 * borders reflect both sources whichever changed last.
 */
#include "modules/UI/cUIManager.h"

#include <algorithm>

#include "framework/Runtime/Main.h"
#include "framework/Runtime/PlatformUtils.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/ExecutionOrder.h"
#include "modules/UI/UIGameFlow.h"
#include "modules/UI/cSafeRegionHelper.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/World.h"

namespace {

using ePage = cPage::ePage;
using Kelvane::Base::Runtime::PlatformUtils;

bool IsCurrencyPage(ePage page) {
    return page == ePage::GEM_SCREEN || page == ePage::STARBAR_SCREEN || page == ePage::FRAMERATE_OVERLAY_SCREEN;
}

// The first component of the type, in scene and hierarchy order, on an object of that name;
// inactive objects included.
template <typename T>
T* FindNamed(const std::string& name) {
    for (const auto& scene : engine::World::Current().scenes())
        for (const engine::GameObject* root : scene->GetRootGameObjects())
            for (T* found : root->GetComponentsInChildren<T>(true))
                if (found->gameObject().name() == name) return found;
    return nullptr;
}

}  // namespace

int cUIManager::ExecutionOrder() const { return ExecutionOrder::UIManager; }

void cUIManager::Awake() { Main::UIManager = this; }

void cUIManager::Start() { BuildPages(); }

void cUIManager::LateUpdate() {
    if (!cSafeRegionHelper::AnyEnabled()) cSafeRegionHelper::NoAdjustment();
}

bool cUIManager::FindHolder() {
    engine::CanvasScaler* scaler = FindNamed<engine::CanvasScaler>("UI");
    if (!scaler) return false;
    m_UIHolder = &scaler->gameObject();
    m_CanvasScaler = scaler;
    // Kept from the moment the holder is found; RecalculateUIBorders scales the banner height by
    // it.
    m_OriginalReferenceRes = scaler->referenceResolution;
    return true;
}

void cUIManager::BuildPages() {
    if (!m_UICamera) m_UICamera = FindNamed<engine::Camera>("UICamera");
    // Without a holder nothing below runs: no page is built and neither event is connected.
    // GetUIHolder may find the holder later, but it does not build the pages.
    if (!FindHolder()) {
        engine::Log::Error(
            "Couldn't find UI holder object, make sure that it is present in the scene and has Canvas Scaler component "
            "assigned",
            this);
        return;
    }
    engine::Transform& holder = m_UIHolder->transform();
    std::map<ePage, int> placed;
    std::vector<engine::GameObject*> instances;
    for (std::size_t i = 0; i < m_PageDrawOrder.size(); ++i) {
        const sPageResource& entry = m_PageDrawOrder[i];
        const char* name = cPage::PageName(entry.m_Type);
        if (!engine::Templates::Has(entry.m_Path)) {
            engine::Log::Error(std::string("UI page prefab not found: ") + name + " at path: " + entry.m_Path, this);
            continue;
        }
        engine::GameObject* instance = engine::Templates::Instantiate(entry.m_Path);
        if (!instance) continue;
        if (instance->transform().childCount() > 0) instance->transform().GetChild(0).gameObject().SetActive(false);
        // The first entry of a type wins. The check comes after instantiation, so the surplus
        // object has to be destroyed here.
        if (placed.contains(entry.m_Type)) {
            engine::Log::Error(std::string("UI page type: ") + name + " already added!", this);
            engine::Destroy(*instance);
            continue;
        }
        // The list index is stored, not a count of the pages built: if the second of three
        // templates is missing, the others keep 0 and 2.
        placed[entry.m_Type] = static_cast<int>(i);
        instance->transform().SetParent(&holder);
        instances.push_back(instance);
    }
    // A page's sibling index is its list index, gaps included, so later entries draw over earlier ones.
    for (engine::GameObject* instance : instances)
        if (const cPage* page = instance->GetComponent<cPage>()) {
            // Looked up by the id the page itself carries, not by the list entry it came from; a
            // page whose id was never placed keeps the position it got when parented.
            const auto it = placed.find(page->m_Page);
            if (it != placed.end()) instance->transform().SetSiblingIndex(it->second);
        }

    m_BannerSubscription = AdFrameworkManager::BannerAdvertOpened.Connect(
        [this](bool opened, bool top, int height) { OnBannerAdvertOpened(opened, top, height); });
    m_SafeAreaSubscription = PlatformUtils::SafeAreaChanged.Connect(
        [this](const Kelvane::Base::Runtime::SafeAreaInsets& insets) { OnSafeAreaChanged(insets); });
    // The event only tells of changes from now on, so the insets already in force are read once
    // here before the first calculation.
    const auto insets = PlatformUtils::SafeArea();
    m_SafeBorderTop = insets.Top;
    m_SafeBorderBottom = insets.Bottom;
    m_SafeBorderLeft = insets.Left;
    m_SafeBorderRight = insets.Right;
    RecalculateUIBorders();
}

void cUIManager::RegisterPage(ePage page, cPage* pageObject) {
    // An entry whose reference has become empty does not block: a new page may take over the id.
    if (m_Pages.contains(page) && m_Pages[page]) return;
    m_Pages[page] = pageObject;
    m_PageList.emplace_back(pageObject);
}

void cUIManager::RegisterText(cTextUpdater::eText text, cTextUpdater* textUpdater) {
    auto& entry = m_TextToUpdate[text];
    if (!entry) entry = textUpdater;
}

cTextUpdater* cUIManager::TryGetText(cTextUpdater::eText text) const {
    const auto it = m_TextToUpdate.find(text);
    return it == m_TextToUpdate.end() ? nullptr : it->second.get();
}

cPage* cUIManager::TryGetPage(ePage page) const {
    const auto it = m_Pages.find(page);
    return it == m_Pages.end() ? nullptr : it->second.get();
}

// Shared lookup for the calls that expect the page to exist; the caller's name goes into the log.
// TryGetPage and GetPageShownCount stay silent on an unknown id.
cPage* cUIManager::Registered(ePage page, const char* caller) const {
    cPage* found = TryGetPage(page);
    if (!found)
        engine::Log::Error(
            std::string("[") + caller + "] Page " + cPage::PageName(page) + " doesn't exist in the scene!", this);
    return found;
}

void cUIManager::ShowPage(ePage page) {
    if (cPage* found = Registered(page, "ShowPage")) found->Show();
}

void cUIManager::HidePage(ePage page) {
    if (cPage* found = Registered(page, "HidePage")) found->Hide();
}

bool cUIManager::IsPageActive(ePage page) const {
    const cPage* found = Registered(page, "IsPageActive");
    return found && found->IsPageActive();
}

int cUIManager::GetPageShownCount(ePage page) const {
    const cPage* found = TryGetPage(page);
    return found ? found->GetShownCount() : 0;
}

bool cUIManager::IsTransitioning() const {
    // An entry may hold an empty reference, so it is tested before the page is asked.
    return std::any_of(m_Pages.begin(), m_Pages.end(),
                       [](const auto& entry) { return entry.second && entry.second->IsInTransition(); });
}

int cUIManager::GetActivePageCount(bool includeCurrencyPages) const {
    int count = 0;
    for (const auto& [id, page] : m_Pages)
        if (page && page->IsPageActive() && (includeCurrencyPages || !IsCurrencyPage(id))) ++count;
    return count;
}

std::vector<ePage> cUIManager::ActivePagesInDrawOrder() const {
    std::vector<ePage> active;
    if (!m_UIHolder) return active;
    // The holder's child order is the draw order, which the id-sorted registry cannot give.
    // Comparing with the registry leaves out a page object that is not the registered one for its
    // id.
    for (const engine::Transform* child : m_UIHolder->transform().children())
        if (const cPage* page = child->gameObject().GetComponent<cPage>())
            if (TryGetPage(page->m_Page) == page && page->IsPageActive()) active.push_back(page->m_Page);
    return active;
}

void cUIManager::RegisterSelectable(IUIManagerSelectable* selectable) {
    if (std::find(m_Selectables.begin(), m_Selectables.end(), selectable) == m_Selectables.end())
        m_Selectables.push_back(selectable);
}

void cUIManager::DeRegisterSelectable(IUIManagerSelectable* selectable) { std::erase(m_Selectables, selectable); }

void cUIManager::CancelOtherSelectables(engine::Selectable* selectable) {
    // A callback may register or deregister members, which would invalidate iterators into the
    // live list, so the loop walks a copy.
    const auto members = m_Selectables;
    for (IUIManagerSelectable* member : members) {
        // The cast gives null for a member that is no engine::Selectable. Without the first test,
        // a null argument would match such members and skip them, though all are to be told.
        if (selectable && dynamic_cast<engine::Selectable*>(member) == selectable) continue;
        member->CancellingSelectablePressed(selectable);
    }
}

engine::Transform* cUIManager::GetUIHolder() {
    if (!m_UIHolder) FindHolder();
    return m_UIHolder ? &m_UIHolder->transform() : nullptr;
}

engine::Vector2 cUIManager::NativeSize() {
    const engine::Vector2 native = UIGameFlow::NativeResolution();
    if (native.y > 0) return native;
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

void cUIManager::RecalculateUIBorders() {
    const float H = NativeSize().y;
    // With no height or no holder the borders keep their last values; this also keeps H from being
    // a zero divisor below.
    if (H <= 0 || !m_UIHolder) return;
    float holderHeight = 0;
    // Has to precede the reading of the rect, whose height sets the scale for the insets.
    if (auto* canvas = m_UIHolder->GetComponent<engine::Canvas>()) canvas->Refresh();
    if (const auto* rect = m_UIHolder->GetComponent<engine::RectTransform>()) holderHeight = rect->rect().height;
    // Two scales from native pixels to canvas units: insets use the holder's actual height, the
    // banner the reference height. With H 2000, a holder 1200 high and a reference height of 1000,
    // a is 0.6 and r is 0.5.
    const float a = holderHeight / H;
    const float r = m_OriginalReferenceRes.y / H;

    // Local copies, because an open banner overrides one of them for this calculation and the
    // configured factors must survive it.
    float top = m_SafeBorderScaling.x, bottom = m_SafeBorderScaling.y;
    const float left = m_SafeBorderScaling.z, right = m_SafeBorderScaling.w;
    // A banner's edge always clears the whole inset.
    if (m_AdBannerOpen) (m_AdBannerTop ? top : bottom) = 1;

    const float banner = r * static_cast<float>(m_AdBannerHeight);
    // With a at 0.6, a factor of 1 and a top inset of 100, this gives 60. An open top banner 150
    // high at r 0.5 adds 75, so the whole top border becomes 135.
    m_UIBorderTop_SafeRegion = a * top * m_SafeBorderTop;
    m_UIBorderBottom_SafeRegion = a * bottom * m_SafeBorderBottom;
    m_UIBorderTop_Banner = m_AdBannerOpen && m_AdBannerTop ? banner : 0;
    m_UIBorderBottom_Banner = m_AdBannerOpen && !m_AdBannerTop ? banner : 0;
    m_UIBorderTop = m_UIBorderTop_SafeRegion + m_UIBorderTop_Banner;
    m_UIBorderBottom = m_UIBorderBottom_SafeRegion + m_UIBorderBottom_Banner;
    m_UIBorderLeft = a * left * m_SafeBorderLeft;
    m_UIBorderRight = a * right * m_SafeBorderRight;
}

void cUIManager::OnBannerAdvertOpened(bool opened, bool top, int height) {
    engine::Log::Info(std::string("Banner ad was ") + (opened ? "opened" : "closed"), this);
    m_AdBannerOpen = opened;
    m_AdBannerTop = top;
    // Stored even when the banner closes; the calculation ignores the height while m_AdBannerOpen
    // is false.
    m_AdBannerHeight = height;
    RecalculateUIBorders();
}

void cUIManager::OnSafeAreaChanged(const Kelvane::Base::Runtime::SafeAreaInsets& insets) {
    m_SafeBorderTop = insets.Top;
    m_SafeBorderBottom = insets.Bottom;
    m_SafeBorderLeft = insets.Left;
    m_SafeBorderRight = insets.Right;
    RecalculateUIBorders();
}

float cUIManager::ShowingLargeBanners() const {
    const engine::Vector2 native = NativeSize();
    if (native.x <= 0 || !m_AdBannerOpen) return 0;
    const float rho = native.y / native.x;
    // The cut-off lies just below 16:9, so the result jumps from 0 to 0.75 there and then grows
    // evenly. A native size of 1080 by 2340 has a ratio of about 2.167 and gives 2.75.
    if (rho < 1.7222222f) return 0;
    return (rho - 1.7777778f) / 0.22222221f + 1;
}
