// The scene dump gives each rectangle its box on the screen in the units taps are scripted in
// (fractions from the bottom-left), whatever the canvas's scale, and each label its text.
#include <gtest/gtest.h>

#include <vector>

#include "app/Summary.h"
#include "platform/engine/Application.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/World.h"

using namespace engine;

TEST(SceneDumpTest, RectanglesGiveTheirScreenBoxAndLabelsTheirText) {
    struct Case {
        int width, height;
        std::vector<double> bar, caption;
    };
    // A bar along the top of a 1080 x 1920 reference canvas matching width, and a caption inside it.
    const std::vector<Case> cases = {
        {1080, 1920, {0, 0.9479, 1, 1}, {0.3148, 0.9635, 0.6852, 0.9844}},
        {540, 960, {0, 0.9479, 1, 1}, {0.3148, 0.9635, 0.6852, 0.9844}},
        // Taller: the same width in canvas units, so the bar keeps its height in pixels.
        {1080, 2340, {0, 0.9573, 1, 1}, {0.3148, 0.9701, 0.6852, 0.9872}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        World world;
        Screen::SetSize(c.width, c.height);
        GameObject& ui = GameObject::Create("UI");
        ui.AddComponent<Canvas>();
        auto& scaler = ui.AddComponent<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1080, 1920};
        scaler.matchWidthOrHeight = 0;
        GameObject& bar = GameObject::Create("Bar", &ui.transform());
        auto& barRect = bar.AddComponent<RectTransform>();
        barRect.anchorMin = {0, 1};
        barRect.anchorMax = {1, 1};
        barRect.pivot = {0.5f, 1};
        barRect.sizeDelta = {0, 100};
        GameObject& caption = GameObject::Create("Caption", &bar.transform());
        caption.AddComponent<RectTransform>().sizeDelta = {400, 40};
        caption.AddComponent<Label>().SetText("<size=20>Best</size> 12");
        caption.SetActive(false);  // hidden objects keep their place

        const auto dump = app::DumpObject(ui);
        const auto& barNode = dump["children"][0];
        EXPECT_EQ(barNode["box"].get<std::vector<double>>(), c.bar);
        EXPECT_FALSE(barNode.contains("text"));
        const auto& captionNode = barNode["children"][0];
        EXPECT_EQ(captionNode["box"].get<std::vector<double>>(), c.caption);
        EXPECT_EQ(captionNode["text"], "<size=20>Best</size> 12");
        EXPECT_FALSE(dump["children"][0]["children"][0]["active"].get<bool>());
    }
}
