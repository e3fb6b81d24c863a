#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"

#include <array>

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
    int fillOrigin = 0;           // see FillOrigin
    bool fillClockwise = true;
    bool preserveAspect = false;  // fit the sprite's shape inside the rect

    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1 (NaN reads as 0).
    void SetFillAmount(float amount) { _fillAmount = ClampFillAmount(amount); }

    void Populate(UIDrawList& list, float alpha) override;
    // The rect the sprite is drawn in, in local space (smaller than the rect
    // when the aspect is kept).
    Rect drawRect() const;

private:
    float _fillAmount = 1.0f;
};

}  // namespace engine
