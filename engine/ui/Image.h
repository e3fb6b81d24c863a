#pragma once
#include "engine/render/Sprite.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {

enum class ImageType { Simple, Filled };

// A sprite (or a plain colour without one) stretched over its rect, or the
// filled part of it: horizontal, vertical or radial, by fill amount.
class Image : public Graphic {
public:
    static void Describe(TypeInfo<Image>& t);

    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts, in the fill method's own numbering
    // (FillOriginVertical::Top is 1, FillOriginRadial::Top is 2).
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;  // fit the sprite's shape inside the rect

    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1 (NaN reads as 0).
    void SetFillAmount(float amount) { _fillAmount = ClampFillAmount(amount); }

    // Sets the origin by number or by name ("Top") for the current fill
    // method. An origin the method does not have is refused with a warning
    // naming the image, and the origin is kept; false then.
    bool SetFillOrigin(int origin);
    bool SetFillOrigin(std::string_view name);

    // fillOrigin as designer data gives it: a number or a name.
    struct FillOriginEntry {
        int number = 0;
        std::string name;
        bool byName = false;
    };

    void Populate(UIDrawList& list, float alpha) override;
    // The rect the sprite is drawn in, in local space (smaller than the rect
    // when the aspect is kept).
    Rect drawRect() const;

private:
    FillOriginEntry fillOriginEntry() const { return {fillOrigin, {}}; }
    void SetFillOriginEntry(const FillOriginEntry& entry);
    bool RefuseOrigin(const std::string& origin);

    float _fillAmount = 1.0f;
    // The method and origin last warned about, so a wrong pair is reported once.
    int _warnedOrigin = -1;
    FillMethod _warnedMethod = FillMethod::Radial360;
};

}  // namespace engine
