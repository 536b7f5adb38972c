/*
 * Maps a definition's type id to the class that implements it and builds that class with the
 * window and unit id. Kinds with a widget also get the parent to put it under; CommonDialog and
 * Timer take none. The new unit has no design place or values yet: WindowUnit::BuildUnits applies
 * those once all of a window's units exist and have their final parents.
 */
#include "platform/runtime/units/unit_factory.h"

#include "platform/runtime/units/button.h"
#include "platform/runtime/units/common_dialog.h"
#include "platform/runtime/units/edit_box.h"
#include "platform/runtime/units/group_box.h"
#include "platform/runtime/units/label.h"
#include "platform/runtime/units/link_label.h"
#include "platform/runtime/units/picture_button.h"
#include "platform/runtime/units/slider_bar.h"
#include "platform/runtime/units/timer.h"
#include "platform/runtime/units/transparent_label.h"

namespace runtime {

std::unique_ptr<Unit> CreateUnit(WindowUnit& window, const UnitDefinition& definition, QWidget* parent) {
  const UnitId id = definition.unitId;
  switch (definition.unitTypeId) {
    case UnitType::EditBox: return std::make_unique<EditBoxUnit>(window, id, parent);
    case UnitType::GroupBox: return std::make_unique<GroupBoxUnit>(window, id, parent);
    case UnitType::Label: return std::make_unique<LabelUnit>(window, id, parent);
    case UnitType::Button: return std::make_unique<ButtonUnit>(window, id, parent);
    case UnitType::SliderBar: return std::make_unique<SliderBarUnit>(window, id, parent);
    case UnitType::LinkLabel: return std::make_unique<LinkLabelUnit>(window, id, parent);
    case UnitType::CommonDialog: return std::make_unique<CommonDialogUnit>(window, id);
    case UnitType::Timer: return std::make_unique<TimerUnit>(window, id);
    case UnitType::PictureButton: return std::make_unique<PictureButtonUnit>(window, id, parent);
    case UnitType::TransparentLabel: return std::make_unique<TransparentLabelUnit>(window, id, parent);
    // BuildUnits uses the result without testing it, so an unknown kind has to be turned away
    // before this call.
    default: return nullptr;
  }
}

}  // namespace runtime
