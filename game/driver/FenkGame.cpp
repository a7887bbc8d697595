/*
 * Drives the scene from creation to teardown. OnCreate builds the services, then the context, then
 * the collaborators, and shows the first screen; the backend answers later through OnBackendReady.
 * A frame reads the input, turns scaled frame time into fixed simulation steps, hands the
 * resulting events to their handlers and draws. A host pause, the intro or a freeze frame cuts the
 * middle of that path short, but not the drawing.
 */
#include "game/driver/FenkGame.h"

#include "game/driver/Collaborators.h"
#include "game/driver/PressInput.h"
#include "game/rendering/FenkSpriteWorld.h"
#include "game/ui/root/FenkUIRoot.h"
#include "platform/async/Time.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Log.h"
#include "platform/scene/Application.h"
#include "platform/scene/Resources.h"
#include "platform/ui/events/EventSystem.h"

namespace tendrio::game {
namespace {

/// A stalled frame is not caught up in a burst.
constexpr float LongestFrame = 0.05f;

void PaceFramesToDisplay() {
    constexpr int FallbackRate = 60;
    Application& app = Application::Get();
    const int displayRate = RoundToInt(app.displayRefreshRate);
    // With vertical sync off, the target rate sets the pace. A display that reports 59.94 gets 60,
    // and one that reports 0 gets the fallback.
    app.verticalSync = false;
    app.targetFrameRate = displayRate > 0 ? displayRate : FallbackRate;
}

/// A key is never over the screens, wherever the mouse happens to rest.
bool IsPressOverUi() {
    const EventSystem* events = EventSystem::Current();
    return Input::Pointer().held && events && events->IsPointerOverUi();
}

} // namespace

FenkGame::FenkGame(Setup setup) : _setup(std::move(setup)) {}

FenkGame::~FenkGame() = default;

void FenkGame::ConfigureChallenge(float target, std::function<void()> onWin, std::function<void()> onFail) {
    _challenge = ExternalChallenge{target, std::move(onWin), std::move(onFail)};
}

void FenkGame::OnCreate() {
    auto* ui = Owner().GetComponentInChildren<FenkUIRoot>(Search::IncludeInactive);
    if (!ui) {
        Log::Warning("Fenk: no baked UI found under this object.");
        // OnFrame uses `_game` and `_parts` without a test, so the component must not run on when
        // they were not built.
        SetEnabled(false);
        return;
    }
    PaceFramesToDisplay();
    EventSystem::Ensure();

    _game = std::make_unique<GameContext>(_setup.config, CreateServices(), *ui);
    // This is a copy, so a challenge configured after this point would not reach the context.
    _game->challenge = _challenge;
    _game->services.Audio->ConfigureBiomeMusic(_game->biomes.MusicTracks);
    ui->SetAnalytics(_game->services.Analytics);
    ui->SetWallet(_game->services.Wallet);
    _parts.reset(new Collaborators{*_game, _setup, Owner()});

    ShowFirstScreen();
    ui->ConfigureHud(_game->sim.Mode);
    _parts->hud.RefreshHud();
    // An embedded challenge does not sign in, so `backendReady` stays false and CanSubmit refuses
    // its scores.
    if (_challenge) return;
    _game->services.Leaderboard->Initialize(WhileAlive(*this, [this](bool ready, bool) { OnBackendReady(ready); }));
}

FenkServices FenkGame::CreateServices() {
    const GameAudioConfig& audio = _setup.config.audio;
    const auto create = _setup.offlineServices ? FenkServices::CreateOffline : FenkServices::CreateDefault;
    FenkServices services = create(Owner(), true, audio.bank, Resources::Load<AudioMixerGroup>(audio.outputMixerGroup),
                                   Resources::Load<AudioMixerGroup>(audio.menuMusicMixerGroup));
    // Has to come before anything reads the save, as ShowFirstScreen does to learn whether the
    // intro was seen.
    services.Save->Migrate();
    return services;
}

void FenkGame::ShowFirstScreen() {
    if (_challenge) return _parts->flow.StartChallenge();

    _parts->flow.ResetToMenu();
    if (_game->services.Save->IntroSeen()) {
        _parts->menu.ShowMenu();
    } else {
        _parts->opening.OpenFirstLaunch(Owner(), _setup.fenkIntroVideo, _parts->progress.SelectedMode());
    }
}

void FenkGame::OnBackendReady(bool ready) {
    _game->backendReady = ready;
    if (!ready) return;
    _parts->progress.AdoptBackendBests();
    // A search would go on behind the menu, and start its run from there.
    const bool searching = _parts->challenger.Searching() || _parts->race.Searching();
    // A run that began before the backend answered is left alone. In the menu state the menu is
    // shown again, after the backend's bests have been adopted.
    if (_game->sim.State == GameState::Menu && !searching) _parts->menu.ShowMenu();
    _parts->progress.SubmitLocalRecords();
    _parts->boards.OnBackendReady();
}

void FenkGame::OnFocus(bool focused) {
    // The focus may change while nothing is built, as when no UI was found.
    if (!_parts) return;
    _game->services.Haptics->SetFocus(focused);
    if (focused) return;
    // Nothing here resumes the run: when the focus returns, only the haptics are told.
    _parts->flow.OnPausePressed();
    _game->sim.ReleaseHook(false);
}

void FenkGame::OnDestroy() {
    if (!_game) return;
    // The services are disposed of while the parts that use them still exist. The collaborators
    // then go before the context, to which they hold references.
    _game->services.Dispose();
    _parts.reset();
    _game.reset();
}

void FenkGame::OnFrame() {
    // Searches and audio go on during a host pause and during the intro.
    _parts->challenger.TickChallengerSearch();
    _parts->race.TickRaceSearch();
    _game->services.Audio->Tick(Time::UnscaledDeltaTime());
    if (!_paused && !_parts->opening.PlayingIntro()) {
        HandleInput();
        // A freeze frame withholds its time altogether, so no steps are owed for it later. Input
        // is still read.
        if (!_parts->effects.HoldFreezeFrame(Time::DeltaTime())) AdvanceGame(Time::DeltaTime());
    }
    Draw();
}

void FenkGame::HandleInput() {
    if (_game->ui.RequiredProfileSetupVisible()) return;
    if (Input::WasPressed(Key::Escape) && _parts->flow.OnEscape()) return;

    const bool held = RawInputDown();
    // The returns above leave the remembered state untouched, so a press or release that happens
    // meanwhile is noticed on the first frame that gets here.
    const bool wasHeld = std::exchange(_prevPointerHeld, held);
    const bool pressed = held && !wasHeld && !IsPressOverUi();
    if (_game->IsPlaying()) {
        if (pressed) _game->sim.PressPointer();
        // Unlike a press, a release is not tested against the UI, so a finger that slides onto a
        // button still lets go.
        if (wasHeld && !held) _game->sim.ReleasePointer();
    } else if (pressed && _parts->opening.AwaitsDrop()) {
        _parts->opening.DropFromHang();
    }
}

void FenkGame::AdvanceGame(float frameTime) {
    // A frame of 0.2 s counts as 0.05, and a coach scale of one half makes that 0.025. Both scales
    // and the camera get the uncapped, unscaled frame time, so slow motion does not stretch their
    // own timing.
    float dt = std::min(frameTime, LongestFrame);
    dt *= _parts->effects.SlowMoScale(frameTime);
    dt *= _parts->coach.CoachTimeScale(frameTime);

    RunFixedSteps(dt);
    // Drained once, after all steps of the frame, so that the state tests below already see what
    // the handlers changed.
    DrainSimEvents();
    _parts->race.PresentRaceResultIfReady();
    _parts->flow.TickDifficultyExposure();
    if (_game->sim.State == GameState::Starting) _parts->opening.TickStarting(dt);
    _parts->camera.Tick(frameTime);
    if (_game->IsPlaying()) TickPlaying(dt);
    if (_game->sim.State != GameState::Paused) {
        _parts->effects.UpdatePresentation(dt);
        _parts->coach.Tick(dt);
    }
}

void FenkGame::RunFixedSteps(float dt) {
    float& owed = _game->run.accumulator;
    owed += dt;
    for (int tick = 0; tick < MaxTicksPerFrame && owed >= FixedDt; ++tick) {
        // With 2.5 steps owed, two run and half a step waits for the next frame. Whatever exceeds
        // the tick limit stays owed as well.
        owed -= FixedDt;
        _game->sim.Step(FixedDt);
        _parts->race.TickChallengerRace(FixedDt);
        _parts->duel.TickVersus(FixedDt);
        _parts->ownGhost.Tick(FixedDt);
        _parts->bots.TickBots(FixedDt);
    }
}

void FenkGame::DrainSimEvents() {
    std::vector<SimEvent>& events = _game->sim.Events;
    // Handlers may append events, or clear them all, so walk by index and pass a copy.
    for (std::size_t index = 0; index < events.size(); ++index) {
        const SimEvent event = events[index];
        _parts->feedback.HandleSimEvent(event);
        _parts->coach.HandleCoachEvent(event);
        // The flow comes last, so feedback and coach have handled the end of the run before it
        // acts.
        if (event.Kind == SimEventKind::RunEnded) _parts->flow.OnRunEnded(event);
    }
    events.clear();
}

void FenkGame::TickPlaying(float dt) {
    _parts->boards.rivals.SyncRivalTarget();
    _parts->offers.special.CheckInRunSpecialOffer();
    // Counts scaled time, so at half speed a frame of 0.02 s adds 0.01.
    _game->run.clock += dt;
    _parts->effects.EmitSpeedLines(dt);
}

void FenkGame::Draw() {
    _parts->world.DrawSpriteWorld();
    _parts->hud.Draw();
}

} // namespace tendrio::game
