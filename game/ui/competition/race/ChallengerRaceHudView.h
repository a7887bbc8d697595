#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/ui/competition/race/ChallengerRacePanel.h"
#include "game/ui/competition/race/RaceTexts.h"

namespace tendrio::game {

/// The HUD of a race: the distance track, the player's position, the standings, a message, name tags over the heroes
/// and the finish banner. It builds whatever its element lacks and keeps no race: the driver redraws it every frame.
///
/// `x01` and `y01` are fractions of the screen from its top left corner.
class ChallengerRaceHudView final : public ChallengerRacePanel {
public:
    static constexpr int BotCount = ChallengerRace::RacerCount - 1;
    /// How far, in design units, the plate under a readout or a message reaches beyond its words.
    static constexpr Vector2 PlatePadding{10, 4};

    Event<> OnPause;

    /// `notice` tells of a change of place.
    void Refresh(const ChallengerRace& race, bool paused, std::string_view notice = {});
    void SetLocalMarker(bool visible, float x01, float y01, bool respawning, float alpha);
    /// Without a colour the tag keeps its own. A tag that would cover the standings is hidden.
    void SetBotLabel(int index, bool visible, std::string_view name, float x01, float y01, std::optional<Color> color,
                     float alpha);
    void SetFinishLine(bool visible, float y01, float distanceRemaining, bool crossed);

    /// The `x01` for the tag of a bot that is off the screen, clear of the standings.
    float GetSafeEdgeMarkerX(int botIndex, bool isTopEdge) const;
    /// In fractions of the screen from its bottom left corner; empty while the standings are not shown.
    Rect GetStandingsViewportRect() const;

private:
    struct Track {
        Handle<Image> fill;
        PerRacer<Handle<Image>> markers;
    };

    struct Position {
        Handle<RectTransform> root;
        Handle<Label> heading;
        Handle<Label> place;
        Handle<Label> gap;
    };

    struct Row {
        Handle<Image> highlight;
        Handle<Label> name;
        Handle<Label> progress;
        Handle<Image> fill;
    };

    struct Board {
        Handle<RectTransform> root;
        Handle<Label> heading;
        PerRacer<Row> rows;
    };

    struct Tag {
        Handle<RectTransform> root;
        Handle<Label> label;
    };

    /// Under the words that the HUD writes over the shaft, so that they read over what passes behind them.
    struct Plates {
        Handle<RectTransform> distance, notice, message;
    };

    /// What the long lines were last written from, so that a steady frame formats none of them.
    struct Written {
        std::optional<RaceTexts::Phrase> gap;
        std::optional<RaceTexts::Phrase> message;
        std::optional<bool> crossed;
    };

    void Build() override;
    void ResolveReferences(Lookup lookup) override;
    void BindButtons() override;
    void ApplyLocalization() override;

    void BuildReadouts();
    void BuildTrack();
    void BuildPosition();
    void BuildBoard();
    void BuildRow(RectTransform& board, int row);
    void BuildPauseButton();
    void BuildTags();
    void BuildFinishLine();
    void BuildPlates();
    static RectTransform& EnsurePainted(RectTransform& parent, const std::string& name, Placement placement,
                                        Color color);
    static void EnsureFill(RectTransform& parent, const std::string& name, Color color);

    void ShowTrack(const ChallengerRace& race);
    void ShowRow(const ChallengerRace& race, int row);
    void PinTag(RectTransform& tag, Vector2 point, float lift) const;
    /// Moves a pinned tag off the finish banner, to the side of it where the tag's middle lies.
    void KeepOffBanner(RectTransform& tag) const;
    /// The standings make way, down to a trace of themselves, while the hero at `hero` (a fraction of the screen) is
    /// near them.
    void MakeWayFor(std::optional<Vector2> hero);
    void GiveRoles();
    static void FitToName(RectTransform& plate, const Label& name);
    /// `tag` is a fraction of the screen, as the standings' rect is.
    bool CoversHud(const Rect& tag) const;

    Handle<Label> _distance;
    Handle<Label> _message;
    Handle<Label> _notice;
    Track _track;
    Position _position;
    Board _board;
    std::array<Tag, BotCount> _botLabels;
    Tag _you;
    Tag _finishLine;
    Plates _plates;
    Written _written;
};

} // namespace tendrio::game
