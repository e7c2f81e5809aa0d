// The property editor base.
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvipropertieswidget.h"

cKQ4KMVAbstractMVIPropertiesWidget::cKQ4KMVAbstractMVIPropertiesWidget(QWidget* parent,
                                                                       cKQ4KMVDataViewMgr&)
    : QWidget(parent, Qt::WindowFlags()) {
    sigPropertiesChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cKQ4KMVAbstractMVIPropertiesWidget::~cKQ4KMVAbstractMVIPropertiesWidget() = default;
