// A headless run of a small play screen for the ad and save-me tests: every game component
// registered, a content folder of its own, the platform to play on and a fixed seed.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/scene.h"
#include "support/ads_object.h"
#include "support/world.h"

namespace adstest {

// The play screen as a hole scene lays it out: the HUD with the lives, the save-me panel
// with its countdown and two buttons, the game-over panel, a ball and two water volumes.
inline const std::string PLAY_SCREEN = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
    {"name": "HUD", "children": [{"name": "Lives", "components": [{"type": "UiText"}]}]},
    {"name": "SaveMePanel", "active": false, "children": [
      {"name": "Counter", "components": [{"type": "UiText"}]},
      {"name": "SaveMeButton", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [100, 100], "sizeDelta": [200, 80]},
        {"type": "UiImage"},
        {"type": "UiButton", "onClick": [{"object": "Screen", "type": "_GamePlayGUI", "call": "OnSaveMeButtonClick"}]}]},
      {"name": "NoButton", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [400, 100], "sizeDelta": [200, 80]},
        {"type": "UiImage"},
        {"type": "UiButton", "onClick": [{"object": "Screen", "type": "_GamePlayGUI", "call": "OnNoButtonClick"}]}]}]},
    {"name": "GameOverPanel", "active": false}]},
  {"name": "Screen", "components": [{"type": "_GamePlayGUI",
    "HUD": {"object": "Canvas/HUD"},
    "GameOverPanel": {"object": "Canvas/GameOverPanel"},
    "SaveMePanel": {"object": "Canvas/SaveMePanel"},
    "remainingLife": {"component": "Canvas/HUD/Lives", "type": "UiText"},
    "saveMetext": {"component": "Canvas/SaveMePanel/Counter", "type": "UiText"}}]},
  {"name": "Ball", "tag": "Player", "position": [0, 0.5, 0], "components": [{"type": "BallScript"}]},
  {"name": "Water", "components": [{"type": "WaterTrigger", "Lifes": 0}]},
  {"name": "Water2", "components": [{"type": "WaterTrigger", "Lifes": -2}]}
]})";

// The kept-alive ads object without the networks, for requests the tests answer themselves.
inline const std::string ADS_ONLY = R"({"name": "Ads", "components": [
    {"type": "AdIds"}, {"type": "RewardPlayer"}, {"type": "AdsManager"}]})";
using mgtest::ADS_WITH_NETWORKS;

struct WorldOptions {
    mg::RunPlatform platform = mg::RunPlatform::Desktop;
    std::string scene = R"({"objects": []})";
    std::string inputScript;  // text of an input script, or ""
    uint64_t seed = 1;
    std::string adsObject = ADS_ONLY;
    std::map<std::string, int> remote;  // the remote configuration's values
    std::string adNetworks;             // how the stand-in networks behave (an --ads file), or ""
};

class AdsWorld : public mgtest::World {
public:
    explicit AdsWorld(const WorldOptions& o = {});

    // Toasts shown so far with exactly this message.
    long toasts(const std::string& message = "No video Ad available at the moment.") const {
        return logged("TOAST " + message);
    }
};

}  // namespace adstest
