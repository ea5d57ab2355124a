// A finished QFuture<void>, spelt as the Qt at hand asks: Qt 6.6 replaced the
// argument-less makeReadyFuture() (deprecated from then on) with makeReadyVoidFuture().
#pragma once

#include <QFuture>
#include <QtGlobal>

namespace kestova::storage {

inline QFuture<void> readyVoidFuture()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    return QtFuture::makeReadyVoidFuture();
#else
    return QtFuture::makeReadyFuture();
#endif
}

} // namespace kestova::storage
