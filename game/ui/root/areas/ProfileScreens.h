#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/config/GameConfig.h"
#include "game/core/content/TendrioColor.h"

namespace tendrio::game {

class BoardScreens;
class ISaveService;
class IWalletService;
class Stage;

/// The username prompt, which remembers the way back to where it was opened, and the customize card.
class ProfileScreens {
public:
    void ShowUsernamePrompt(std::string_view currentName, std::string_view countryCode, bool isFree,
                            std::int64_t gemBalance, bool requiredSetup, int renameCost);
    /// The screen that was current when the prompt last opened.
    const std::string& UsernamePromptSource() const { return _usernamePromptSource; }
    bool RequiredProfileSetupVisible() const;
    /// The prompt stays up, and gains its back button.
    void WaiveRequiredProfileSetup();
    /// Goes back to the customize, leaderboard or game-over card that the prompt came from, once. False otherwise.
    bool TryReturnFromUsernamePrompt();
    void HideUsernamePrompt();
    /// A required set-up stays required.
    void ResetUsernameState(std::string_view name, std::string_view countryCode, bool isFree, std::int64_t gemBalance,
                            int renameCost);
    void SetUsernameError(std::string_view message);
    void SetUsernameBusy(bool busy);
    void ShakeUsernameGems();
    void PlayUsernameSpend(std::int64_t gemsBefore, int cost, std::function<void()> onComplete);

    bool HasCustomizePanel();
    /// The card notes an equipped skin in `config`, which must outlive it.
    void ShowCustomize(std::string_view username, std::string_view countryCode, TendrioColor equipped,
                       std::shared_ptr<IWalletService> wallet, std::shared_ptr<ISaveService> save, GameConfig& config);

protected:
    ProfileScreens(Stage& stage, BoardScreens& boards);
    void Connect();
    void ShareAnalytics();

private:
    void ConnectCustomize();
    void LeaveUsernamePrompt();
    std::function<void()> CaptureReturnRoute();
    void RestoreCustomize();
    void CloseCustomize();

    Stage& _stage;
    BoardScreens& _boards;
    std::string _usernamePromptSource;
    std::function<void()> _usernameReturn;
    /// Kept for the customize card, which only borrows them.
    std::shared_ptr<IWalletService> _wallet;
    std::shared_ptr<ISaveService> _save;
};

} // namespace tendrio::game
