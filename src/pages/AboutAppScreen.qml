import QtQuick
import QtQuick.Templates as T
import Kestova

// The About page: one paragraph about the application and the link to its privacy
// policy, which goes to the system's browser; nothing waits for the browser and
// nothing is shown if it cannot be asked.
PushedPage {
    id: page
    objectName: "aboutAppScreen"

    // The build's address; a test may put another one here.
    property string privacyPolicyAddress: WebPages.privacyPolicyAddress
    readonly property real pageMargin: PageLayout.pageMargin(page.Window.width)

    title: L10n.table.appOverviewTitle

    Flickable {
        id: body
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height + 2 * 20
        boundsBehavior: Flickable.StopAtBounds
        T.ScrollBar.vertical: PageScrollBar {
            objectName: "scrollBar"
            Accessible.name: page.title
        }

        FocusFollower {
            flickable: body
        }

        Column {
            id: content
            x: page.pageMargin
            y: 20
            width: Math.max(0, body.width - 2 * page.pageMargin)

            Text {
                objectName: "overviewText"
                width: parent.width
                text: L10n.table.appOverviewText
                font.pixelSize: 16
                font.weight: Font.Bold
                color: Theme.onSurface
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignJustify
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                width: 1
                height: 50
            }
            TextButton {
                objectName: "privacyPolicyButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.table.privacyPolicy
                font.pixelSize: 18
                font.weight: Font.Bold
                onClicked: WebPages.open(page.privacyPolicyAddress)
            }
        }
    }
}
