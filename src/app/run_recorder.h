// Records the holes played, whoever plays them: each stroke as it is struck (the frame, where
// from, the heading and the power) and the ball after every physics step from the first
// stroke on, and each hole's result as its card shows it. The same record is a `--record`
// file, the card a `--replay` prints, and, for a hole a player holed out, the ghost of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/card_text.h"
#include "core/ref.h"
#include "game/replay_file.h"
#include "platform/runtime/runtime.h"

class BallScript;

namespace mg {

class RunRecorder final : public FrameSystem {
public:
    explicit RunRecorder(Runtime& runtime);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Store a hole holed out as its ghost when it beats the one stored (never while the bot
    // or a replay plays: those are no player's tries).
    void setStoresGhosts(bool on) { m_storesGhosts = on; }
    // Keep every hole of the run (a --record file, a replay's card); otherwise only the one in
    // play is kept, so a game left running for hours does not grow by its paths.
    void setKeepsRound(bool on) { m_keepsRound = on; }

    // The run is over: a hole in play with no stroke yet is dropped, as at a scene load.
    void closeRound() { dropUnplayed(); }

    // The holes played so far, the one in play last.
    const replay::Round& round() const { return m_round; }
    // The holes finished or lost, as the card shows them.
    std::vector<CardHole> card() const;

    void pollInput(InputState& input) override;
    void fixedStep(float dt) override;
    void sceneLoaded() override;

    // GameManager state announcements: ROLL is a stroke, SHOWSCORE the hole's card.
    void onEnterState(const std::string& stateID);

private:
    replay::HoleRun* current();
    void dropUnplayed();
    void beginHole(BallScript& ball);
    void followResult(BallScript& ball, replay::HoleRun& hole);
    void offerGhost(const replay::HoleRun& hole) const;

    Runtime& m_runtime;
    replay::Round m_round;
    Ref<BallScript> m_ball;
    int64_t m_loadFrame = 0;
    std::pair<uint64_t, uint64_t> m_randomAtLoad{0, 0};  // seed, draws
    bool m_sceneNew = false;
    bool m_inHole = false;    // the current scene's hole is the last of m_round
    bool m_holeOver = false;  // its card or game over came up: the path is complete
    bool m_storesGhosts = true;
    bool m_keepsRound = true;
};

}  // namespace mg
