// The icons compiled into the binary, against the npm package they come from: the
// calendar button's date-range icon in the rounded style, every other in the plain one.
#include <QFile>
#include <QTest>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class IconResources : public QObject {
    Q_OBJECT

private slots:
    // more_vert is left out: its plain and rounded drawings are the same file.
    void styleOfEachIcon_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("style");
        QTest::newRow("date range") << "date_range"
                                    << "round";
        for (const char *icon :
             {"info", "settings", "play_arrow", "pause", "restart_alt", "check", "arrow_back",
              "chevron_left", "chevron_right", "arrow_drop_down", "arrow_drop_up", "group", "add",
              "remove", "edit", "calendar_today"})
            QTest::newRow(icon) << QString::fromLatin1(icon) << "filled";
    }

    void styleOfEachIcon()
    {
        QFETCH(QString, icon);
        QFETCH(QString, style);
        const QByteArray compiled = contents(QStringLiteral(":/Kestova/icons/%1.svg").arg(icon));
        QVERIFY2(!compiled.isEmpty(), qPrintable(icon));
        const QString package = QStringLiteral(KESTOVA_ICON_PACKAGE_DIR "/%1/%2.svg");
        const QByteArray wanted = contents(package.arg(style, icon));
        QVERIFY2(!wanted.isEmpty(), qPrintable(package.arg(style, icon)));
        QCOMPARE(compiled, wanted);
        // The other style of the same icon differs, so the comparison tells them apart.
        const QString other
            = style == QLatin1String("round") ? QStringLiteral("filled") : QStringLiteral("round");
        QVERIFY(contents(package.arg(other, icon)) != compiled);
    }
};

QTEST_GUILESS_MAIN(IconResources)

#include "icon_resources_test.moc"
