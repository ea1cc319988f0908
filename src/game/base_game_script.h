// A general game component for games that are not golf: it sets the frame rate, keeps the
// world frozen until the game starts, counts points, rounds and gold, and at game over hides
// the screen texts, plays a victory or defeat sound and sets the scene's light.
#pragma once

#include <string>

#include "core/audio.h"
#include "core/component.h"
#include "core/translation.h"

class BaseGameScript : public mg::Component {
public:
    int m_points = 0;
    int m_round = 1;
    float deafeatLightIntensity = 1.0f;
    float victoryLightIntensity = 1.0f;
    mg::ClipRef nextRoundAC;
    mg::ClipRef onDefeatAC;
    mg::ClipRef onVictoryAC;
    std::string victorySTR = mg::trMark("Victory!");
    std::string defeatSTR = mg::trMark("Defeat!");
    bool m_gameover = false;
    bool m_victory = false;
    int framerate = 60;
    int initalGold = 100;
    float m_gold = 0;
    bool m_started = false;

    // Sets the frame rate and the gold, clears the enemy count, and stops time (time scale 0)
    // until the game-start event.
    void OnCreate() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // Derived games start here, before their first frame.
    virtual void myStart() {}
    virtual void onAddPoints(int points);
    // Lets time run again.
    virtual void onGameStart();
    virtual void onNextRound(int round);
    // Hides every screen text, then the victory or the defeat sound and light.
    virtual void onGameOver(bool vic);
    // The first light of the scene, if there is one.
    virtual void setLightIntensity(float intensity);
    virtual void onPlayerHit(float normalizedHealth) { (void)normalizedHealth; }
    // "Score: " and the points with at least four digits ("Score: 0042").
    virtual std::string getResultValues() const;
    virtual bool isPlayState() const { return true; }
    virtual void addGold(int gold) { m_gold += static_cast<float>(gold); }

    void onPushString(const std::string& str) { (void)str; }
    // The heading of the result ("Victory!" or "Defeat!"), a blank line, and the values.
    std::string getResultGameString() const;
    int getGold() const { return static_cast<int>(m_gold); }

private:
    void playOnce(const mg::ClipRef& clip);
};
