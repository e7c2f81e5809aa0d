// cKQ4StaticItemFactory: the base of the element factories that Q4Assist links in (layouts,
// pages, spacer, tool-bar container, menu separator and insert): their fixed answers, and
// how a container widget takes its place in a dialog.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvitemfactory.h"

class QWidget;
class cKQ4KMVDialogViewItemData;

/// The answers are given at construction and never change.
class cKQ4StaticItemFactory : public cKQ4KMVAbstractMVItemFactory {
public:
    /// The fixed answers of one factory.
    struct cTraits {
        unsigned int structureType;
        unsigned int targetType;
        bool acceptsChildElements;
        const char* categoryName;
        const char* displayName;
        const char* elementTypeName;
    };

    /// frame is not kept.
    cKQ4StaticItemFactory(ksa::cReferenceFrame& frame, const cTraits& traits);
    ~cKQ4StaticItemFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;

    /// Places a container's widget where item says, taking the pending element name: into
    /// the parent layout, else into the parent splitter, else as a page without a label of
    /// the parent tab widget, else into the parent widget's layout (a new one without margins
    /// when it has none). No parent widget at the end throws "No parent widget!".
    static void placeWidget(cKQ4KMVDialogViewItemData& item, QWidget& widget);

private:
    cTraits mTraits;
};
