import QtQuick
import QtTest
import KestovaTest

// The checks the plain names' tests rely on, against texts made to fail them: a name in
// any format that reads markup, or with its tags taken out, is a fault; a name in plain
// text, or escaped into rich text, is not; and an image that styled text names reaches
// the recording network access.
TestCase {
    id: testCase

    name: "PlainTextChecks"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component {
        id: textComponent
        Text {
        }
    }
    Component {
        id: editComponent
        TextEdit {
        }
    }

    readonly property string markup: "<b>Bold</b> &amp; <a href=\"x\">link</a>"
    readonly property string escaped: "&lt;b&gt;Bold&lt;/b&gt; &amp;amp; &lt;a href=&quot;x&quot;&gt;link&lt;/a&gt;"

    function test_aNameIsPlainOrAFault_data() {
        return [{
                "tag": "plain",
                "component": textComponent,
                "format": Text.PlainText,
                "text": markup,
                "fault": false
            }, {
                "tag": "rich, escaped",
                "component": textComponent,
                "format": Text.RichText,
                "text": escaped,
                "fault": false
            }, {
                "tag": "the default, AutoText",
                "component": textComponent,
                "format": Text.AutoText,
                "text": "Removed " + markup,
                "fault": true
            }, {
                "tag": "styled",
                "component": textComponent,
                "format": Text.StyledText,
                "text": markup,
                "fault": true
            }, {
                "tag": "rich",
                "component": textComponent,
                "format": Text.RichText,
                "text": markup,
                "fault": true
            }, {
                "tag": "markdown",
                "component": textComponent,
                "format": Text.MarkdownText,
                "text": markup,
                "fault": true
            }, {
                "tag": "plain, its tags taken out",
                "component": textComponent,
                "format": Text.PlainText,
                "text": "Bold & link",
                "fault": true
            }, {
                "tag": "TextEdit, plain",
                "component": editComponent,
                "format": TextEdit.PlainText,
                "text": markup,
                "fault": false
            }, {
                "tag": "TextEdit, AutoText",
                "component": editComponent,
                "format": TextEdit.AutoText,
                "text": markup,
                "fault": true
            }];
    }

    function test_aNameIsPlainOrAFault(data) {
        const item = createTemporaryObject(data.component, testCase, {
                "textFormat": data.format,
                "text": data.text
            });
        verify(item);
        const result = TestSupport.plainTextCheck(item, markup, "Bold");
        compare(result.showing.length, 1, JSON.stringify(result.showing));
        compare(result.faults.length, data.fault ? 1 : 0, JSON.stringify(result.faults));
    }

    function test_anImageOfStyledTextIsARequest() {
        TestSupport.clearNetworkRequests();
        const probe = "http://127.0.0.1:9/probe.png";
        const item = createTemporaryObject(textComponent, testCase, {
                "textFormat": Text.StyledText,
                "text": "<img src=\"" + probe + "\">"
            });
        verify(item);
        tryVerify(() => TestSupport.networkRequests().includes(probe), 5000, JSON.stringify(TestSupport.networkRequests()));
        TestSupport.clearNetworkRequests();
    }
}
