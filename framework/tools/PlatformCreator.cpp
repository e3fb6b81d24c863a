/*
 * Describes the platform data to the type registry and teaches the field system to read, copy and
 * write a row of booleans. The specialization stands before Describe, because the grid field there
 * needs it when the template is instantiated.
 */
#include "framework/tools/PlatformCreator.h"

#include "engine/scene/DataValue.h"
#include "engine/scene/LoadContext.h"

// Rows of the grid are lists of booleans; std::vector<bool> hands out proxies,
// not references, so it is read through a plain bool.
template <>
struct engine::FieldTraitsImpl<std::vector<bool>> {
    static void Read(const DataValue& v, std::vector<bool>& out, LoadContext& ctx) {
        // Anything but a list is reported and leaves the row as it was.
        if (!v.IsArray()) return WarnType(ctx, v, "a list of booleans");
        // The row is built aside and moved over at the end, so its old contents are replaced
        // whole: a list of three cells gives a row of three, whatever was there before.
        std::vector<bool> read(v.Size(), false);
        for (size_t i = 0; i < v.Size(); ++i) {
            // Starts as false for each entry, so no value carries over from the cell before.
            bool cell = false;
            FieldTraits<bool>::Read(v.At(i), cell, ctx);
            read[i] = cell;
        }
        out = std::move(read);
    }
    // Booleans hold no references to other objects, so the clone context has nothing to redirect.
    static void Copy(const std::vector<bool>& src, std::vector<bool>& dst, CloneContext&) { dst = src; }
    static void Write(const std::vector<bool>& values, DataWriter& out) {
        out.BeginList();
        for (bool b : values) out.Bool(b);
        out.EndList();
    }
};

namespace Brackwell::Utilities::Stage {

void PlatformCreator::Describe(engine::TypeInfo<PlatformCreator>& type) {
    type.Base<engine::Behaviour>()
        .Field("center", &PlatformCreator::center)
        .Field("corner", &PlatformCreator::corner)
        .Field("singlePath", &PlatformCreator::singlePath)
        .Field("dualPath", &PlatformCreator::dualPath)
        .Field("edge", &PlatformCreator::edge)
        .Field("deadEnd", &PlatformCreator::deadEnd)
        .Field("solo", &PlatformCreator::solo)
        .Field("columns", &PlatformCreator::columns, {0, kMaxCells})
        .Field("rows", &PlatformCreator::rows, {0, kMaxCells})
        .Field("grid", &PlatformCreator::grid)
        .Field("spacing", &PlatformCreator::spacing)
        .Field("initializedGrid", &PlatformCreator::initializedGrid)
        .Field("parent", &PlatformCreator::parent);
}

}  // namespace Brackwell::Utilities::Stage

ENGINE_COMPONENT(Brackwell::Utilities::Stage::PlatformCreator)
