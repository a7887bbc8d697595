/*
 * Builds the settings panel with its credits page, and the volume and haptics rows that other
 * cards can place at a height of their own. AddNamedRow lays out the line that volume and haptics
 * rows have in common, and its callers add the slider, mute button or switch. The settings panel
 * holds two groups, of which the credits one starts inactive, and its view receives both along
 * with the buttons. The feedback slot is left empty and is found again by its name.
 */
#include "scenes/screens/settings/SettingsScreen.h"

#include "scenes/widgets/Widgets.h"

namespace tendrio::scenes {
namespace {

using metric::ButtonHeight;
using metric::CardPadding;
using metric::Gap;

// Half of the shared height less one gap: 216 / 2 - 12 = 96. Two rows, each followed by its gap,
// fill the 216 exactly.
constexpr float VolumeRowHeight = AudioControlsHeight / 2 - Gap;
/// The column at a row's right for its mute button or its switch.
constexpr float SwitchColumn = 100;

// The parts of a row that its callers still need. They are references, so a const NamedRow still
// gives access to elements that can be changed.
struct NamedRow {
    RectTransform& root;
    Label& value;
    Image& icon;
};

/// A well whose first line, centred `lineY` from its top, is an icon, a name and a value.
NamedRow AddNamedRow(RectTransform& parent, std::string name, const Box& box, float lineY, std::string_view icon,
                     std::string nameKey) {
    constexpr float Line = 26;
    // Turns the centre of the line into its top: 27 gives 14 for a volume row, and 34 gives 21 for
    // the haptics row. On a card 419 wide the row is 371, so the name ends at 190 and the value
    // begins at 191. A wider name or value would make them overlap.
    const float top = lineY - Line / 2;
    RectTransform& row = AddWell(parent, std::move(name), box.Centered()).Rt();
    Image& picture = AddIcon(row, "Icon", at::TopLeft(18, top, Line, Line), icon, theme::Soft);
    AddText(row, "Name", at::TopLeft(54, top, 136, Line), Localized(std::move(nameKey)), type::Value.Left());
    return {row,
            AddText(row, "Value", at::TopRight(SwitchColumn + 8, top, 72, Line), "", type::Value.Sized(17).Right()),
            picture};
}

game::AudioControlsView::Row AddVolumeRow(RectTransform& parent, std::string name, float top, std::string_view icon,
                                          std::string nameKey, std::string_view mutedIcon = {}) {
    const auto [row, value, picture] =
        AddNamedRow(parent, std::move(name), at::Row(top, VolumeRowHeight, 0), 27, icon, std::move(nameKey));
    // The top inset is 96 - 54 - 2 = 40, where the line of text ends, which leaves the slider
    // exactly the touch target of 54 in height. On the right it stops short of the mute button's
    // column.
    Slider& slider = AddSlider(row, "Slider", at::Fill(16, VolumeRowHeight - metric::TouchTarget - 2, SwitchColumn, 2));

    // The button and its margin take 68 + 16 = 84 of the 100 units kept free at the right.
    RectTransform& mute = AddPlate(row, "MuteButton", at::Right(16, 0, 68, 56), Color::White()).Rt();
    AddRim(mute);
    return {.root = row,
            .slider = slider,
            .value = value,
            .muteBtn = MakeButton(*mute.GetComponent<Image>()),
            .muteLabel = AddText(mute, "Label", at::Fill(6), "", type::ButtonText.Sized(17)),
            .icon = picture,
            .mutedIcon = mutedIcon.empty() ? nullptr : theme::Icon(mutedIcon)};
}

/// It gives the top of the next one.
float AddCredit(RectTransform& well, const std::string& key, float top, int lines) {
    // A line of the note's size, so that the gaps between the sections are even.
    constexpr float LineHeight = 19;
    // The height comes from the caller's line count and not from measuring the text, so a
    // translation that wraps to more lines needs a larger count. Three lines give 19 * 3 + 2 = 59.
    const float height = LineHeight * static_cast<float>(lines) + 2;
    AddText(well, key, at::Row(top, 20, 12), Localized(key), type::Caption.Sized(13).In(theme::Gold));
    AddText(well, key + "_text", at::Row(top + 22, height, 12), Localized(key + "_text"),
            type::Note.Sized(14).In(theme::Soft).Rich().Aligned(TextAlignment::Top));
    // The text starts 22 below the heading, so 36 leaves a gap of 14 before the next heading.
    return top + height + 36;
}

void AddCredits(RectTransform& group) {
    AddTitle(group, Localized("credits_title"));
    AddPicture(group, "Hero", at::Top(0, 76, 72, 72), HeroPortrait("icon"));
    AddText(group, "Logo", at::Row(148, 46), "TENDRIO", type::Logo.Sized(34));
    AddText(group, "Team", at::Row(192, 24), Localized("credits_team"), type::Note.In(theme::Soft));

    // The tops come out as 20, 115 and 172, and the last text ends at 234, which leaves 20 of the
    // well's 254 below it, as much as above the first heading.
    RectTransform& well = AddWell(group, "Sources", at::Row(232, 254)).Rt();
    float top = AddCredit(well, "credits_type", 20, 3);
    top = AddCredit(well, "credits_flags", top, 1);
    AddCredit(well, "credits_software", top, 2);
    AddText(group, "Thanks", at::BottomRow(20, 28), Localized("credits_thanks"), type::Value.In(theme::Cyan));
}

} // namespace

game::AudioControlsView& AddAudioControls(RectTransform& panel, float top) {
    // This element brings the side margins, so the volume rows inside use a margin of 0. The
    // haptics row sits directly on the panel and has its own.
    RectTransform& rows = AddRect(panel, "Audio", at::Row(top, AudioControlsHeight));
    return rows.Add<game::AudioControlsView>(game::AudioControlsView::Widgets{
        .sfx = AddVolumeRow(rows, "Sfx", 0, "Sound", "settings_sfx", "Muted"),
        .music = AddVolumeRow(rows, "Music", VolumeRowHeight + Gap, "Music", "settings_music"),
    });
}

game::HapticsRowView& AddHapticsRow(RectTransform& panel, float top) {
    constexpr float Height = 68;
    const NamedRow named =
        AddNamedRow(panel, "Haptics", at::Row(top, Height), Height / 2, "Haptics", "settings_haptics");
    RectTransform& row = named.root;
    Label& value = named.value;
    return row.Add<game::HapticsRowView>(game::HapticsRowView::Widgets{
        .toggle = AddSwitch(row, "Switch", at::Right(0, 0, SwitchColumn, Height)),
        .value = value,
    });
}

game::SettingView& AddSettingsPanel(RectTransform& card) {
    constexpr float ContentTop = 88;
    RectTransform& panel = AddPanel(card, "SettingsPanel");
    RectTransform& main = AddRect(panel, "MainGroup");
    AddTitle(main, Localized("settings_title"));
    // FeedbackSlotOf searches for this exact name, so the two must change together.
    AddRect(main, "FeedbackSlot", at::BottomRow(CardPadding, ButtonHeight));

    RectTransform& credits = AddPanel(panel, "CreditsGroup");
    AddCredits(credits);

    // One button and one gap above the slot: 24 + 64 + 12 = 100 from the bottom.
    const Box aboveFeedback = at::BottomRow(CardPadding + ButtonHeight + Gap, ButtonHeight);
    // The back button is a child of the credits group and is hidden along with it. The close
    // button belongs to the panel, so it stays whichever group is active.
    return panel.Add<game::SettingView>(game::SettingView::Widgets{
        .mainGroup = main.Owner(),
        .audio = AddAudioControls(main, ContentTop),
        .haptics = AddHapticsRow(main, ContentTop + AudioControlsHeight),
        .creditsBtn =
            AddButton(main, "CreditsButton", aboveFeedback, Tone::Indigo, Localized("settings_credits"), "Info"),
        .creditsGroup = credits.Owner(),
        .creditsBackBtn = AddBackButton(credits),
        .closeBtn = AddCloseButton(panel),
    });
}

// The result of the search is dereferenced at once, so the settings panel must already stand below
// `screens`.
RectTransform& FeedbackSlotOf(const GameObject& screens) {
    return RectTransform::Of(*screens.FindDescendant("FeedbackSlot"));
}

void AddOfflineNote(RectTransform& slot) {
    RectTransform& note = AddWell(slot, "OfflineNote", at::Fill()).Rt();
    AddIcon(note, "Icon", at::Left(18, 0, 26, 26), "Offline", theme::Dim);
    AddText(note, "Text", at::Fill(54, 6, 12, 6), Localized("settings_offline"), type::Note.Left());
}

} // namespace tendrio::scenes
