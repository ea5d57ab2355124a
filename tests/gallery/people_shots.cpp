// Screenshots of the People page: empty, with people, with the add dialog open, and
// with the import preview of a contacts file open over the people (one of the file's
// people already saved, two of its contacts passed over); English light and Arabic dark,
// each in a narrow (360) and a wide (1200) window, written into the folder named on the
// command line. The people and the file live in a temporary folder, and the clock is
// pinned so their next birthdays read the same on every run.
#include "models/people.h"
#include "support/shot_run.h"
#include "support/temporary_settings.h"
#include "time/clock.h"

#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(KestovaPlugin)

namespace {

using namespace kestova;

void fill(People &people)
{
    people.add(QStringLiteral("Sara Haddad"), QDate(1990, 5, 20));
    people.add(QStringLiteral("Omar Nasser"), QDate(1985, 4, 1));
    people.add(QStringLiteral("ليلى"), QDate(2001, 3, 15));
    people.add(QStringLiteral("Yusuf Karim"), QDate(1978, 11, 2));
    people.add(QStringLiteral("Maya"), QDate(2015, 8, 30));
}

void empty(People &people)
{
    QStringList ids;
    for (const BirthdayRow &row : people.model()->rows())
        ids.append(row.person.id);
    for (const QString &id : ids)
        people.remove(id);
    people.dismissRemoved();
}

// A contacts file as a desktop address book writes it: Sara as fill() saved her, three
// people new to the book, a contact with no birthday and one whose birthday has no year.
constexpr char kContacts[] = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Sara Haddad\r\n"
                             "BDAY:1990-05-20\r\nEND:VCARD\r\n"
                             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Karim Mansour\r\n"
                             "BDAY:1982-07-09\r\nEND:VCARD\r\n"
                             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:نور الهدى\r\n"
                             "BDAY:1995-01-27\r\nEND:VCARD\r\n"
                             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Elena Petrova\r\n"
                             "BDAY:1970-10-03\r\nEND:VCARD\r\n"
                             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Plumber\r\n"
                             "TEL:+1 555 0100\r\nEND:VCARD\r\n"
                             "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Jonas Berg\r\n"
                             "BDAY:--0612\r\nEND:VCARD\r\n";

// Writes kContacts into `dir`; its URL, or an empty one when it cannot.
QUrl writeContacts(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("contacts.vcf"));
    QFile file(path);
    const qint64 size = qint64(sizeof kContacts - 1);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(kContacts, size) != size)
        return {};
    return QUrl::fromLocalFile(path);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // The people outlive the views, as in the application: the run's engine goes first.
    const Clock clock = Clock::fixed(LocalDateTime::fromFields(2024, 3, 15, 12, 0, 0));
    testing::TemporarySettings settings(clock);
    People &people = settings.people();
    people.open();
    while (people.status() == People::Status::Loading)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    testing::ShotRun run(argc, argv);
    if (run.status() != 0)
        return run.status();
    const QTemporaryDir contactsDir;
    const QUrl contacts = writeContacts(contactsDir);
    if (contacts.isEmpty()) {
        std::fprintf(stderr, "%s: cannot write the contacts file\n", argv[0]);
        return 1;
    }
    QQuickWindow *window = run.load("qrc:/gallery/PeopleShots.qml",
                                    {.settings = &settings.settings(),
                                     .people = &people,
                                     .peopleFiles = &settings.peopleFiles(),
                                     .reminders = &settings.reminders(),
                                     .clock = clock});
    if (window == nullptr)
        return run.status();

    for (const testing::ShotLook &look : testing::kShotLooks) {
        for (const int width : testing::kShotWidths) {
            const QString size = QLatin1String(testing::shotSizeName(width));
            for (const char *state : {"empty", "list", "dialog", "import"}) {
                const QLatin1String which(state);
                if (which == QLatin1String("empty"))
                    empty(people);
                else if (people.count() == 0)
                    fill(people);
                QMetaObject::invokeMethod(window, "show",
                                          Q_ARG(QVariant, QString::fromLatin1(look.language)),
                                          Q_ARG(QVariant, look.dark), Q_ARG(QVariant, width));
                if (which == QLatin1String("dialog"))
                    QMetaObject::invokeMethod(window, "openDialog",
                                              Q_ARG(QVariant, QStringLiteral("Nadia")));
                if (which == QLatin1String("import"))
                    QMetaObject::invokeMethod(window, "openImport",
                                              Q_ARG(QVariant, QVariant(contacts)));
                QTest::mouseMove(window, QPoint(window->width() - 2, window->height() / 2));
                QTest::qWait(500);
                if (!run.save(window,
                              QStringLiteral("people-%1-%2-%3")
                                  .arg(which, QLatin1String(look.name), size)))
                    return run.status();
            }
        }
    }
    return 0;
}
