/*
 * Assembles a header button over a content column and switches the content on and off. The
 * content's own active flag is the only record of the state, so `IsExpanded` reads it back and the
 * two can't disagree.
 */
#include "platform/ui/controls/Foldout.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ControlLook.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/text/Label.h"

namespace tendrio {

Foldout& Foldout::AddTo(RectTransform& element, std::string_view title, const ControlLook& look) {
    const auto column = LayoutGroup::Settings::Column(look.padding / 2);
    element.Add<VerticalLayoutGroup>(column);
    Foldout& foldout = element.Add<Foldout>();

    RectTransform& header = element.AddChild("Header");
    look.AddPlate(header, look.face);
    header.Add<LayoutElement>().settings.preferredHeight = look.rowHeight;
    header.Add<Button>().OnClick.Subscribe(foldout, [&foldout] { foldout.SetExpanded(!foldout.IsExpanded()); });
    foldout._title = look.AddCaption(header, title);
    foldout._chevron = look.AddChevron(header);

    foldout._content = element.AddChild("Content");
    foldout._content->Add<VerticalLayoutGroup>(column);
    // Comes last, since it needs both the content and the chevron in place.
    foldout.SetExpanded(false);
    return foldout;
}

bool Foldout::IsExpanded() const {
    return _content->ActiveSelf();
}

void Foldout::SetExpanded(bool expanded) {
    _content->SetActive(expanded);
    // The chevron is drawn pointing down; a quarter turn anticlockwise makes it point right while
    // collapsed.
    _chevron->SetLocalAngle(expanded ? 0 : 90);
}

} // namespace tendrio
