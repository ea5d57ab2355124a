import QtQuick
import Kestova

// The back arrow at the leading end of a pushed page's app bar; it points the way the
// page came from, so it turns round in a right-to-left layout.
IconButton {
    icon.source: "qrc:/Kestova/icons/arrow_back.svg"
    iconMirrored: true
    iconColor: Theme.onSurface
    toolTip: L10n.toolkit.backButtonTooltip
}
