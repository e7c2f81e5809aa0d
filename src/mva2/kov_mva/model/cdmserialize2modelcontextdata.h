// ksa::cDMSerialize2ModelContextData: one open context of cDMSerialize2Model, the
// sub-model that receives the context's values.
#pragma once

#include "kov_core/sa/cabstractcontextdata.h"

namespace kmva {
class cDMDataModel;
}

namespace ksa {

class cDMSerialize2Model;

/// Borrows its serializer, the parent context, the sub-model and the model current before.
/// Its end (once) makes the parent context and the previous model current again, released
/// or not; the sub-model and its nodes stay. Contexts end innermost first; one that ends
/// while inner ones are open takes them with it. Inert once its serializer is gone.
class cDMSerialize2ModelContextData : public cAbstractContextData {
public:
    /// Opens subModel on serializer: records the current context and model, then makes
    /// subModel and this context current.
    cDMSerialize2ModelContextData(cDMSerialize2Model& serializer, kmva::cDMDataModel& subModel);
    ~cDMSerialize2ModelContextData() override;

    /// Marks the context released.
    void release() override;
    /// Empties the sub-model (cDMDataModel::clear).
    virtual void rewind();

    [[nodiscard]] kmva::cDMDataModel& subModel() const noexcept { return *mpSubModel; }
    [[nodiscard]] bool released() const noexcept { return mReleased; }

private:
    friend class cDMSerialize2Model;

    /// Makes the parent context and the previous model current again; once. Inner
    /// contexts still open become inert.
    void unset() noexcept;
    /// Inert from now on: its end touches neither the serializer nor the models.
    void detach() noexcept;

    cDMSerialize2Model* mpSerializer;
    cDMSerialize2ModelContextData* mpParent;
    kmva::cDMDataModel* mpSubModel;
    kmva::cDMDataModel* mpPreviousModel;
    bool mReleased = false;
    bool mUnset = false;
};

} // namespace ksa
