#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/profile/CountryCatalog.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/text/InputField.h"

namespace tendrio::game {

/// The country dropdown of the username card. Its face fills its element; a tap opens a popup that covers the element's
/// parent, with a search field over a list of all countries. The list has only seven rows, which are bound again to
/// whatever scrolls into view.
class CountryPicker final : public UiComponent {
public:
    /// Makes a text field "Search" under the given element, in canvas units, that looks like those of the card.
    using SearchTemplate = std::function<InputField&(RectTransform& parent)>;

    /// The player picked a row, even that of the present country.
    Event<> OnChanged;

    /// As the catalogue spells it; empty for none.
    const std::string& CountryCode() const { return _code; }
    /// A code that the catalogue lacks chooses none.
    void SetCountry(std::string_view code);
    void SetInteractable(bool value);
    /// Gives the face the look of `source`.
    void SetFrame(const Image& source);
    /// Without one the popup does not open.
    void SetSearchTemplate(SearchTemplate searchTemplate) { _searchTemplate = std::move(searchTemplate); }

    void Open();
    void Close();
    void Toggle();

private:
    struct CountryRow {
        Handle<Image> background;
        Handle<Image> flag;
        Handle<Label> label;
        std::string_view code;
    };

    void OnAttach() override;
    void OnDisable() override { Close(); }
    void OnDestroy() override;

    void BuildFace();
    void BuildPopup();
    void BuildList(RectTransform& menu);
    CountryRow BuildRow(std::size_t index);

    bool IsOpen() const { return _popup && _popup->ActiveSelf(); }
    void ApplyStrings();
    void Filter(std::string_view query);
    void RefreshVisibleRows();
    void Pick(std::string_view code);

    std::string _code;
    SearchTemplate _searchTemplate;

    Handle<Button> _button;
    Handle<Label> _caption;
    Handle<Image> _flag;
    Handle<Image> _globe;
    Handle<RectTransform> _chevron;

    Handle<RectTransform> _popup;
    Handle<ScrollRect> _scroll;
    Handle<Label> _empty;
    Handle<InputField> _search;
    std::vector<CountryRow> _rows;
    std::vector<CountryCatalog::Country> _filtered;
};

} // namespace tendrio::game
