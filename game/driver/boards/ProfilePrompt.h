#pragma once

#include <string>
#include <string_view>

#include "platform/base/Handle.h"

namespace tendrio::game {

class GameContext;
class IRunFlow;
class Leaderboards;
class PlayerProgress;

/// Asks for the player's name and country, and stores them. The first set-up is free, and required once a few runs are
/// done; a later change costs gems, which are taken only after the server has accepted it.
class ProfilePrompt : public Tracked {
public:
    ProfilePrompt(GameContext& game, IRunFlow& flow, PlayerProgress& progress, Leaderboards& boards);

    /// True when the required prompt is up, and the caller must stop.
    bool TryShowRequiredProfile();
    /// For what cannot be done without a name: true when there is none, and the prompt is up.
    bool AskIfNameless();

private:
    /// A change on its way to the server.
    struct Change {
        std::string_view countryCode;
        bool countryChanged = false;
        bool free = false;
        int cost = 0;
    };

    bool ProfileSetupComplete() const;
    int ProfileRenameCost() const;
    std::string ProfileNameForInput() const;

    void OnEditUsernamePressed(const std::string& source);
    void ShowProfilePrompt(bool requiredSetup);
    void OnSubmitUsername(const std::string& raw, const std::string& countryCode);
    void RefuseForLackOfGems(int cost);
    void OnRefused(const Change& change, const std::string& error);
    void OnAccepted(const Change& change);
    void Complete();

    GameContext& _game;
    IRunFlow& _flow;
    PlayerProgress& _progress;
    Leaderboards& _boards;
    /// The server could not be reached, so the set-up waits for the next launch.
    bool _setupPostponed = false;
};

} // namespace tendrio::game
