import QtQuick
import Kestova

// The reset icon of the settings page's app bar: puts every setting back to its default.
IconButton {
    icon.source: "qrc:/Kestova/icons/restart_alt.svg"
    toolTip: L10n.table.resetToDefaultTooltip
}
