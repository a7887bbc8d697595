#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/core/profile/ProfileRules.h"
#include "game/ui/competition/GemSpend.h"
#include "game/ui/competition/profile/CountryPicker.h"
#include "game/ui/kit/PriceTag.h"
#include "game/ui/kit/Shaker.h"
#include "platform/async/Task.h"

namespace tendrio::game {

/// The profile card, on which the player chooses a name and a country: free the first time, for gems afterwards. It
/// only decides whether its entries may be confirmed. The driver checks and sends them, and answers with an error, the
/// busy state or the spending of the gems.
class UsernameView final : public UiComponent {
public:
    static constexpr float CardHeight = 689;
    static constexpr bool CardNotched = true;

    struct Widgets {
        Handle<Label> profileTitle;
        Handle<Label> profileSubtitle;
        Handle<Label> usernameHeading;
        Handle<InputField> usernameInput;
        Handle<Label> countryHeading;
        Handle<CountryPicker> countryPicker;
        Handle<Label> usernameError;
        Handle<Label> profileNote;
        Handle<Button> confirmBtn;
        Handle<Label> confirmLabel;
        Handle<Image> confirmGemIcon;
        Handle<Button> backBtn;
        Handle<Label> backLabel;
        Handle<RectTransform> gemCounter;
        Handle<Label> gemCount;
        /// The flying gems take its sprite.
        Handle<Image> gemIcon;
    };
    Widgets widgets;
    /// The scene's to change.
    GemSpend::Pace spendPace;

    /// The name exactly as typed, and a code of the catalogue.
    Event<const std::string&, const std::string&> OnSubmitUsername;
    Event<> OnBack;
    Event<> OnGemLanded;

    /// A required set-up cannot be left with the back button.
    void ResetState(std::string_view currentName, std::string_view countryCode, bool isFree, std::int64_t gemBalance,
                    bool requiredSetup, int renameCost);
    /// In English; it is shown translated. Empty clears it, as does any edit.
    void SetError(std::string_view message);
    void SetBusy(bool busy);
    void Hide();

    void ShakeGems();
    /// Gems fly from the counter to the confirm button. `onComplete` runs however the flight ends.
    void PlaySpend(std::int64_t gemsBefore, int cost, std::function<void()> onComplete);

    bool RequiredSetup() const { return _requiredSetup; }
    void WaiveRequiredSetup();
    bool CanConfirm() const;
    bool HasChanges() const;

private:
    void OnCreate() override;
    void ApplyStrings();
    void UpdateButtonDisplay();
    void ShowBalance(std::int64_t gems);
    void HandleEdit();
    void Submit();

    Task<> Spend(GemSpend spend, std::function<void()> onComplete, CancellationToken token);

    std::string _initialName;
    std::string _initialCountry;
    std::string _errorMessage;
    int _renameCost = ProfileRules::RenameCost;
    /// As the card was filled: a spend that runs it down leaves the price as it was shown.
    std::int64_t _gemBalance = 0;
    bool _isFree = true;
    bool _busy = false;
    bool _requiredSetup = false;
    Shaker _shaker;
    CancellationSource _fxCts;
    PriceTag _price;
};

} // namespace tendrio::game
