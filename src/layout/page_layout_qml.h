// The layout rules for the views: `PageLayout.pageMargin(width)`,
// `PageLayout.rowWidth(width, Window.width)` and `PageLayout.buttonsPerRow(width)`.
#pragma once

#include "layout/page_layout.h"
#include "qml/qml_provided.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace kestova {

// Lets QML call the layout functions as methods of one singleton object. The invokables are static
// and pass their arguments straight to the functions in kestova::layout, so a result depends only
// on the widths a view hands in and a view must pass the window's width itself.
class PageLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static PageLayout *create(QQmlEngine *, QJSEngine *engine)
    {
        return providedToQml<PageLayout>(engine, "PageLayout");
    }

    Q_INVOKABLE static qreal pageMargin(qreal windowWidth)
    {
        return layout::pageMargin(windowWidth);
    }
    Q_INVOKABLE static qreal rowWidth(qreal width, qreal windowWidth)
    {
        return layout::rowWidth(width, windowWidth);
    }
    Q_INVOKABLE static int buttonsPerRow(qreal availableWidth)
    {
        return layout::buttonsPerRow(availableWidth);
    }
};

} // namespace kestova
