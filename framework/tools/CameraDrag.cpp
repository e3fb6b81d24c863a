/*
 * Registers the component with MoveOnDrag as an operation scenes can name.
 */
#include "framework/tools/CameraDrag.h"

void CameraDrag::Describe(engine::TypeInfo<CameraDrag>& type) {
    type.Base<engine::Behaviour>().Operation("MoveOnDrag", &CameraDrag::MoveOnDrag);
}

ENGINE_COMPONENT(CameraDrag)
