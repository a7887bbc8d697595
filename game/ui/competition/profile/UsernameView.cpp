/*
 * Fills the profile card from the driver's data and keeps its confirm button in step with what the
 * player enters. ResetState stores the starting name, country, price and balance, and every edit
 * then runs through HandleEdit, which clears the error and works out the button again. Submit only
 * raises an event; nothing is checked or sent here. Whatever changes the busy state, the strings
 * or the entries ends in UpdateButtonDisplay, so the button's look is decided in one place.
 */
#include "game/ui/competition/profile/UsernameView.h"

#include "game/ui/kit/Loc.h"
#include "game/ui/kit/ProfileLocalization.h"
#include "platform/async/Waits.h"
#include "platform/base/Strings.h"
#include "platform/ui/CanvasGroup.h"

namespace tendrio::game {
namespace {

constexpr float CaretWidth = 3;
constexpr float BusyAlpha = 0.6f, RefusedAlpha = 0.45f;

// The texts carry the literal 50, which is swapped for the real cost: at a cost of 80, "for 50
// gems" reads "for 80 gems". A translation must keep that 50, or it shows no current price.
std::string PriceNote(bool isFree, int renameCost) {
    const std::string note =
        isFree ? ProfileLocalization::Get("profile_note_free",
                                          "First name & country change is free!\nSubsequent changes will cost 50 gems.")
               : ProfileLocalization::Get("profile_note_paid",
                                          "You can change your username and country\nanytime for 50 gems.");
    return ReplaceAll(note, "50", FormatValue(renameCost));
}

} // namespace

void UsernameView::OnCreate() {
    InputField& input = *widgets.usernameInput;
    input.SetCaretColor(Color::White());
    input.SetCaretWidth(CaretWidth);
    input.SetCharacterLimit(ProfileRules::NameMaxLength);
    input.OnValueChanged.Subscribe(*this, [this](const std::string&) { HandleEdit(); });

    widgets.countryPicker->OnChanged.Subscribe(*this, &UsernameView::HandleEdit);
    widgets.confirmBtn->OnClick.Subscribe(*this, &UsernameView::Submit);
    widgets.backBtn->OnClick.Subscribe(*this, [this] { OnBack.Raise(); });
    // Must exist before ApplyStrings below, which reaches UpdateButtonDisplay and uses it.
    _price = PriceTag(widgets.confirmLabel.Get(), widgets.confirmGemIcon.Get(), widgets.confirmBtn->TargetGraphic());
    Loc::LocaleChanged().Subscribe(*this, &UsernameView::ApplyStrings);
    ApplyStrings();
}

void UsernameView::ResetState(std::string_view currentName, std::string_view countryCode, bool isFree,
                              std::int64_t gemBalance, bool requiredSetup, int renameCost) {
    _initialName = currentName;
    _initialCountry = countryCode;
    _renameCost = renameCost;
    _gemBalance = gemBalance;
    _isFree = isFree;
    _requiredSetup = requiredSetup;
    // Cleared before ApplyStrings, which writes the stored message to the label.
    _errorMessage.clear();
    // A gem flight still under way must not write its closing balance over the one shown below.
    _fxCts.Cancel();

    // Set without notifying, since filling the card is not an edit and need not run HandleEdit.
    widgets.usernameInput->SetTextWithoutNotify(_initialName);
    widgets.countryPicker->Close();
    widgets.countryPicker->SetCountry(_initialCountry);
    ApplyStrings();
    ShowBalance(gemBalance);
    SetBusy(false);
}

void UsernameView::SetError(std::string_view message) {
    // Kept untranslated, so that ApplyStrings can translate it again when the language changes.
    _errorMessage = message;
    widgets.usernameError->SetText(ProfileLocalization::Error(_errorMessage));
}

void UsernameView::SetBusy(bool busy) {
    _busy = busy;
    widgets.backBtn->SetActive(!_requiredSetup);
    widgets.backBtn->SetInteractable(!busy && !_requiredSetup);
    widgets.usernameInput->SetInteractable(!busy);
    widgets.countryPicker->SetInteractable(!busy);
    UpdateButtonDisplay();
}

void UsernameView::WaiveRequiredSetup() {
    _requiredSetup = false;
    // The back button is derived from _requiredSetup inside SetBusy, so the present busy state is
    // applied once more.
    SetBusy(_busy);
}

void UsernameView::Hide() {
    _requiredSetup = false;
    SetActive(false);
}

bool UsernameView::CanConfirm() const {
    return ProfileRules::CanConfirm(_isFree, _initialName, _initialCountry, widgets.usernameInput->Text(),
                                    widgets.countryPicker->CountryCode());
}

bool UsernameView::HasChanges() const {
    // Outer spaces and the case of the country code do not count: "Ana " equals "Ana", and "us"
    // equals "US".
    return Trim(widgets.usernameInput->Text()) != Trim(_initialName) ||
           !EqualsIgnoreCase(widgets.countryPicker->CountryCode(), _initialCountry);
}

void UsernameView::ApplyStrings() {
    const auto write = [](Label& label, std::string_view key, std::string_view fallback) {
        ProfileLocalization::Set(&label, ProfileLocalization::Get(key, fallback));
    };
    write(*widgets.profileTitle, "profile_title", "Profile");
    write(*widgets.profileSubtitle, "profile_subtitle", "Choose your name and country");
    write(*widgets.usernameHeading, "profile_name_label", "Username");
    write(*widgets.countryHeading, "profile_country_label", "Country");
    write(widgets.usernameInput->Placeholder(), "profile_name_placeholder", "Your name");
    write(*widgets.backLabel, "profile_back", "Back");
    widgets.profileNote->SetText(PriceNote(_isFree, _renameCost));
    widgets.usernameError->SetText(ProfileLocalization::Error(_errorMessage));
    UpdateButtonDisplay();
}

void UsernameView::UpdateButtonDisplay() {
    // While busy, the button is refused and shows neither price nor gem, whatever the entries are.
    const bool ready = !_busy && CanConfirm();
    const bool priced = !_busy && !_isFree;
    const std::string caption = _busy ? ProfileLocalization::Upper("profile_saving", "Saving...")
                                      : ProfileLocalization::Upper("profile_confirm", "Confirm");
    widgets.confirmBtn->SetInteractable(ready);
    // Busy comes first, then ready: 0.6 while saving, 1 when it can be pressed, 0.45 when the
    // entries do not allow it.
    widgets.confirmBtn->Owner().GetOrAddComponent<CanvasGroup>().SetAlpha(_busy ? BusyAlpha : ready ? 1 : RefusedAlpha);
    widgets.confirmLabel->SetText(priced ? Format("{0}  {1}", caption, _renameCost) : caption);
    widgets.confirmGemIcon->SetActive(priced);
    // Still pressable, so that the refusal can say what is missing.
    _price.Show(!priced || _gemBalance >= _renameCost);
}

void UsernameView::ShowBalance(std::int64_t gems) {
    widgets.gemCount->SetText(FormatValue(gems, "n0"));
}

void UsernameView::HandleEdit() {
    SetError("");
    UpdateButtonDisplay();
}

void UsernameView::Submit() {
    widgets.usernameInput->Deactivate();
    // Copies, since a listener may reset the card.
    const std::string name = widgets.usernameInput->Text();
    const std::string country = widgets.countryPicker->CountryCode();
    OnSubmitUsername.Raise(name, country);
}

void UsernameView::ShakeGems() {
    _shaker.Play(*widgets.gemCounter, 0.3f, 7, 9);
}

void UsernameView::PlaySpend(std::int64_t gemsBefore, int cost, std::function<void()> onComplete) {
    // Handed to the flight to report a balance as gems land, so the counter runs down along the
    // way.
    const auto land = [this](std::int64_t balance) {
        ShowBalance(balance);
        OnGemLanded.Raise();
    };
    Spend({.card = Rt(),
           .counter = widgets.gemCounter,
           .button = widgets.confirmBtn->Rt(),
           .gem = widgets.gemIcon->GetSprite(),
           .pace = spendPace,
           .before = gemsBefore,
           .cost = cost,
           .onLanded = land},
          std::move(onComplete), _fxCts.Restart(DestroyToken()));
}

// The parameters are taken by value because the coroutine outlives the call that started it. A
// cancelled flight leaves the counter alone, as ResetState may have filled it anew, but still runs
// onComplete, so a caller waiting for it is not left hanging.
Task<> UsernameView::Spend(GemSpend spend, std::function<void()> onComplete, CancellationToken token) {
    const bool cancelled = co_await SuppressCancellation(PlayGemSpend(spend, token));
    if (!cancelled) ShowBalance(spend.After());
    if (onComplete) onComplete();
}

} // namespace tendrio::game
