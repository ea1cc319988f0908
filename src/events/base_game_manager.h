// Generic game events (start, game over, score submission, points, rounds, buttons, bounds,
// enemies) and the enemy counter.
#pragma once

#include <cstdint>
#include <string>

#include "events/event.h"

namespace mg {
// A declaration is enough because the hub only passes pointers on. The tracer, which needs the
// object's name, reads it in its own source file.
class SceneObject;
}

// Broadcasts game-wide events to whoever has subscribed and keeps a running count of enemies.
// Subscribers add and remove handlers on the public event objects, from any thread, but raising is
// private to the hub, so callers go through the static operations on the main thread. Each of
// those writes a trace line and then calls the handlers synchronously, in order of registration,
// before it returns. Apart from the enemy count the hub remembers nothing: a late subscriber is
// not told of earlier raises.
class BaseGameManager {
public:
    using OnGameStart = events::Handler<void()>;
    using OnGamePause = events::Handler<void(bool pause)>;
    using OnSubmitState = events::Handler<void()>;
    using OnGameOver = events::Handler<void(bool victory)>;
    using OnPlayerHit = events::Handler<void(float normalizedHealth)>;
    using OnAddPoints = events::Handler<void(int points)>;
    using OnNextRound = events::Handler<void(int round)>;
    using OnObjectEnterBounds = events::Handler<void(mg::SceneObject* bp, const std::string& id)>;
    using OnButtonPress = events::Handler<void(const std::string& id)>;
    using OnButtonTogglePress = events::Handler<void(const std::string& id, bool status)>;
    using OnPushString = events::Handler<void(const std::string& str)>;
    using OnObjectExitsBounds = events::Handler<void(mg::SceneObject* bp, const std::string& id)>;
    using OnGemCollect = events::Handler<void()>;
    using OnTimeOut = events::Handler<void()>;
    using OnAddEnemy = events::Handler<void()>;
    using OnRemoveEnemy = events::Handler<void()>;
    using OnVictory = events::Handler<void()>;

    BaseGameManager() = delete;

    // A raise walks the list as it stood when the raise began. A handler added meanwhile is first
    // called by the next raise, and one removed meanwhile still gets its turn in this one, so its
    // subscriber must live until the raise ends.
    static inline events::Event<BaseGameManager, void()> onGameStart;
    static inline events::Event<BaseGameManager, void(bool)> onGamePause;
    static inline events::Event<BaseGameManager, void()> onSubmitState;
    // Has the same handler type as onGamePause, since parameter names are not part of a type; the
    // compiler will not notice a handler registered on the wrong one of the two.
    static inline events::Event<BaseGameManager, void(bool)> onGameOver;
    static inline events::Event<BaseGameManager, void(float)> onPlayerHit;
    static inline events::Event<BaseGameManager, void(int)> onAddPoints;
    static inline events::Event<BaseGameManager, void(int)> onNextRound;
    static inline events::Event<BaseGameManager, void(mg::SceneObject*, const std::string&)> onObjectEntersBounds;
    static inline events::Event<BaseGameManager, void(const std::string&)> onButtonPress;
    static inline events::Event<BaseGameManager, void(const std::string&, bool)> onButtonTogglePress;
    static inline events::Event<BaseGameManager, void(const std::string&)> onPushString;
    static inline events::Event<BaseGameManager, void(mg::SceneObject*, const std::string&)> onObjectExitsBounds;
    static inline events::Event<BaseGameManager, void()> onGemCollect;
    static inline events::Event<BaseGameManager, void()> onTimeout;
    static inline events::Event<BaseGameManager, void()> onAddEnemy;
    static inline events::Event<BaseGameManager, void()> onRemoveEnemy;
    static inline events::Event<BaseGameManager, void()> onVictory;

    static void startGame() {
        // Tracing comes before the raise, so when a handler raises something itself, the trace
        // shows the outer event first.
        eventdetail::traceRaise("BaseGameManager::startGame");
        onGameStart.raise();
    }
    static void pauseGame(bool pause) {
        eventdetail::traceRaise("BaseGameManager::pauseGame", pause);
        // Passed on without comparing it to an earlier value: pausing twice calls the handlers
        // twice with true.
        onGamePause.raise(pause);
    }
    static void submitSate() {
        eventdetail::traceRaise("BaseGameManager::submitSate");
        onSubmitState.raise();
    }
    static void gameover(bool victory) {
        eventdetail::traceRaise("BaseGameManager::gameover", victory);
        // Independent of victory(): gameover(true) does not raise onVictory, nor does victory()
        // raise onGameOver.
        onGameOver.raise(victory);
    }
    static void playerHit(float normalizedHealth) {
        eventdetail::traceRaise("BaseGameManager::playerHit", normalizedHealth);
        onPlayerHit.raise(normalizedHealth);
    }
    static void addPoints(int points) {
        eventdetail::traceRaise("BaseGameManager::addPoints", points);
        // Carries just this call's amount; a total has to be kept by a handler.
        onAddPoints.raise(points);
    }
    static void nextRound(int round) {
        eventdetail::traceRaise("BaseGameManager::nextRound", round);
        onNextRound.raise(round);
    }
    static void objectEntersBounds(mg::SceneObject* bp, const std::string& id) {
        // A null object is traced as "null" and still reaches the handlers as a null pointer.
        eventdetail::traceRaise("BaseGameManager::objectEntersBounds", bp, id);
        onObjectEntersBounds.raise(bp, id);
    }
    static void buttonPress(const std::string& id) {
        eventdetail::traceRaise("BaseGameManager::buttonPress", id);
        // Handlers get a reference to the caller's string, so one that needs the id after the
        // raise must copy it.
        onButtonPress.raise(id);
    }
    static void buttonTogglePress(const std::string& id, bool status) {
        eventdetail::traceRaise("BaseGameManager::buttonTogglePress", id, status);
        onButtonTogglePress.raise(id, status);
    }
    static void pushString(const std::string& str) {
        eventdetail::traceRaise("BaseGameManager::pushString", str);
        onPushString.raise(str);
    }
    static void objectExitsBounds(mg::SceneObject* bp, const std::string& id) {
        eventdetail::traceRaise("BaseGameManager::objectExitsBounds", bp, id);
        onObjectExitsBounds.raise(bp, id);
    }
    static void gemCollect() {
        eventdetail::traceRaise("BaseGameManager::gemCollect");
        onGemCollect.raise();
    }
    static void timeout() {
        eventdetail::traceRaise("BaseGameManager::timeout");
        onTimeout.raise();
    }
    static void victory() {
        eventdetail::traceRaise("BaseGameManager::victory");
        onVictory.raise();
    }

    // The enemy counter; it has no bounds, so removing below zero gives negative counts.
    static void setNomEnemies(int nomEnemies) { K_ENEMIES = nomEnemies; }
    // Counts one more enemy, raises onAddEnemy, and returns the count after the handlers ran.
    static int addEnemy() {
        // Counted before the raise, so handlers calling getNomEnemies() already see the new enemy.
        ++K_ENEMIES;
        eventdetail::traceRaise("BaseGameManager::addEnemy");
        onAddEnemy.raise();
        // Read again rather than saved before the raise: from 2 the count goes to 3, and if a
        // handler calls removeEnemy() the result is 2.
        return K_ENEMIES;
    }
    // Counts one enemy less and raises onRemoveEnemy.
    static void removeEnemy() {
        // Lowered first, so that with a count of 1 a handler of onRemoveEnemy reads 0 and can
        // recognise the last enemy.
        --K_ENEMIES;
        eventdetail::traceRaise("BaseGameManager::removeEnemy");
        onRemoveEnemy.raise();
    }
    static int getNomEnemies() { return K_ENEMIES; }

private:
    // A plain integer without synchronisation, so it belongs to the main thread like the raises.
    // Starting a game does not reset it; setNomEnemies() does, without raising an event.
    static inline int32_t K_ENEMIES = 0;
};
