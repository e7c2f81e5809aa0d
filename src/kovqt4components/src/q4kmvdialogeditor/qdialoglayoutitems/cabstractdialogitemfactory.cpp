// The dialog item factory base.
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cabstractdialogitemfactory.h"

cAbstractDialogItemFactory::~cAbstractDialogItemFactory() = default;
