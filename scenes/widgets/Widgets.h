#pragma once

/// The one set of widgets that every screen and popup is built from. A helper takes a parent, a name and a `Box` in
/// design units, and gives back the component that a view needs:
///
///     auto& card = AddPopupCard(canvas, "Card", 280).Rt();
///     AddTitle(card, Localized("paused"));
///     widgets.note = AddText(card, "Note", at::Row(88, 72), "", type::Body);
///     const Box buttons = at::BottomRow(metric::CardPadding, metric::ButtonHeight);
///     widgets.menu = AddButton(card, "MenuButton", buttons.Column(0, 5, 2), Tone::Indigo, Localized("menu"));
///     widgets.retry = AddButton(card, "RetryButton", buttons.Column(2, 5, 3), Tone::Gold, Localized("retry"),
///     "Retry");

#include "scenes/widgets/Box.h"
#include "scenes/widgets/Controls.h"
#include "scenes/widgets/Surfaces.h"
#include "scenes/widgets/Texts.h"
