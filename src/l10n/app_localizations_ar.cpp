// The Arabic texts of the string table.
#include "app_localizations_ar.h"

namespace kestova {
namespace {

constexpr AppLocalizations::Texts kArabic {
    .localeName = u"ar",
    .homeTitle = u"حاسبة العمر",
    .aboutTooltip = u"عن التطبيق",
    .settingsTooltip = u"الإعدادات",
    .totalAgeTitle = u"العمر الإجمالي",
    .nextBirthdayTitle = u"عيد الميلاد القادم",
    .dateOfBirthTitle = u"تاريخ الميلاد",
    .noDateChosen = u"لم يتم اختيار تاريخ",
    .pickADateTooltip = u"اختر تاريخ",
    .dayWhenYouBornTitle = u"يوم ميلادك",
    .yearUnit = u"سنة",
    .monthUnit = u"شهر",
    .dayUnit = u"يوم",
    .hourUnit = u"ساعة",
    .minuteUnit = u"دقيقة",
    .secondUnit = u"ثانية",
    .hijriSuffix = u"هجرياً",
    .playLiveTooltip = u"بدء العد التنازلي لعيد الميلاد",
    .pauseLiveTooltip = u"إيقاف العد التنازلي لعيد الميلاد",
    .generalSettingsTitle = u"الإعدادات العامة",
    .resetToDefaultTooltip = u"إعادة إلى الوضع الافتراضي",
    .languageTitle = u"اللغة",
    .displayArabicLanguage = u"عرض اللغة العربية",
    .themeModeTitle = u"السمات",
    .displayDarkTheme = u"عرض الوضع المظلم",
    .colorTitle = u"اللون",
    .appOverviewTitle = u"نظرة عامة على التطبيق",
    .privacyPolicy = u"سياسة الخصوصية",
    .appOverviewText
    = u"مرحبًا بك في تطبيق حساب العمر، الأداة النهائية للاحتفال بمحطات الحياة والبقاء على اتصال مع "
      u"أحبائك. يتجاوز تطبيقنا مجرد حساب عمرك - فهو يجلب مزيجًا فريدًا من الوظائف لجعل كل عيد ميلاد "
      u"ذكرى عزيزة. اكتشف يوم الأسبوع الذي ولدت فيه واستكشف جمال تاريخ ميلادك الهجري. لا تفوت "
      u"أبدًا تاريخًا مهمًا مرة أخرى مع مؤقت العد التنازلي لعيد ميلادك القادم، مما يضمن أنك مستعد "
      u"لعام آخر من السعادة. ولكن لا يتوقف الأمر عند هذا الحد - يمكنك حفظ وإدارة تواريخ ميلاد "
      u"عائلتك وأصدقائك، وسيضمن نظام الإشعارات الخاص بنا ألا تنسى أبدًا إرسال أفضل التمنيات. "
      u"الاحتفال بالحياة، وتسجيل اللحظات، وتكوين روابط أقوى مع من يهم.",
    .settingNotSavedDiskFull = u"لم يُحفظ الإعداد: القرص ممتلئ.",
    .settingNotSavedIoError = u"لم يُحفظ الإعداد: أبلغ القرص عن خطأ في القراءة أو الكتابة.",
    .settingNotSavedNoAccess = u"لم يُحفظ الإعداد: لا يمكن الكتابة في مجلد الإعدادات.",
    .settingNotSavedOther = u"لم يُحفظ الإعداد: تعذّرت الكتابة في ملفه.",
    .birthdayEventSummary = u"عيد ميلاد %1",
    .importErrorAtLine = u"السطر %1: %2",
    .importContactNotEnded = u"جهة اتصال تبدأ هنا وتنتهي دون END:VCARD",
    .importContactInsideContact = u"جهة اتصال تبدأ داخل جهة اتصال أخرى",
    .importEndWithoutBegin = u"END:VCARD دون BEGIN:VCARD قبله",
    .importTextOutsideContact = u"نص خارج أي جهة اتصال",
    .importNotAContentLine = u"سطر بلا نقطتين بين الاسم والقيمة",
    .importBadBirthday = u"تاريخ الميلاد «%1» ليس تاريخًا",
    .importCalendarUnreadable = u"تعذّرت قراءة التقويم (%1)",
    .importCalendarNotEnded = u"التقويم ينتهي دون END:VCALENDAR",
    .importUnknownFormat = u"الملف ليس ملف تقويم ولا ملف جهات اتصال",
    .importFileUnreadable = u"تعذّر فتح الملف (%1)",
    .importNotAFile = u"هذا ليس ملفًا عاديًا بل مجلد أو جهاز أو أنبوب أو مقبس، فلا يمكن استيراده.",
    .importFileTooLarge = u"حجم الملف أكبر من %1 ميغابايت، وهو أكثر مما يحتاجه أي ملف تقويم أو "
                          u"جهات اتصال، فلم يُقرأ.",
    .importReadingFile = u"جارٍ قراءة الملف…",
    .importFoundNoOne = u"لا يحوي الملف أحدًا له تاريخ ميلاد لاستيراده.",
    .skippedNotYearlyAllDay = u"أحداث ليست سنوية طوال اليوم: %1",
    .skippedNoBirthday = u"جهات اتصال بلا تاريخ ميلاد: %1",
    .skippedNoBirthYear = u"تواريخ ميلاد بلا سنة: %1",
    .skippedOutOfRange = u"تواريخ ميلاد قبل ١٩٠٠ أو في المستقبل: %1",
    .skippedUnnamed = u"إدخالات بلا اسم: %1",
    .peopleLoadError = u"تعذّر تحميل الأشخاص المحفوظين.",
    .personNotSaved = u"تعذّر حفظ التغيير.",
    .personNameRequired = u"أدخل اسمًا",
    .personNameTooLong = u"استخدم 100 حرف على الأكثر",
    .personDateRequired = u"اختر تاريخ الميلاد",
    .personDateTooEarly = u"اختر تاريخًا من 1 يناير 1900 فما بعد",
    .personDateInFuture = u"اختر تاريخًا غير مستقبلي",
    .personRemovedPattern = u"تم حذف {name}",
    .peopleExportedPattern = u"{count, plural, zero {لم يُصدَّر أي شخص} one {تم تصدير شخص واحد} "
                             u"two {تم تصدير شخصين} few {تم تصدير # أشخاص} many {تم تصدير # شخصًا} "
                             u"other {تم تصدير # شخص}}",
    .peopleImportedPattern = u"{count, plural, zero {لم يُستورد أي شخص} one {تم استيراد شخص واحد} "
                             u"two {تم استيراد شخصين} few {تم استيراد # أشخاص} "
                             u"many {تم استيراد # شخصًا} other {تم استيراد # شخص}}",
    .exportFailed = u"تعذّرت كتابة الملف (%1)",
    .exportDiskFull = u"لم يُكتب الملف: القرص ممتلئ.",
    .exportNoAccess = u"لم يُكتب الملف: لا يمكن الكتابة في مجلده.",
    .exportDialogTitle = u"تصدير الأشخاص",
    .importDialogTitle = u"استيراد الأشخاص",
    .calendarFileFilter = u"ملفات التقويم (\u2066*.ics\u2069)",
    .importFileFilter = u"ملفات التقويم وجهات الاتصال (\u2066*.ics *.vcf\u2069)",
    .fileNameLabel = u"اسم الملف",
    .fileNameRequired = u"أدخل اسم الملف",
    .fileNameInvalid = u"لا يمكن أن يحتوي اسم الملف على «/» أو أن يكون «.» أو «..»",
    .fileNameIsFolder = u"يوجد مجلد بهذا الاسم",
    .fileWillBeReplaced = u"يوجد ملف بهذا الاسم: سيحلّ الملف الجديد محله",
    .parentFolderTooltip = u"المجلد الأعلى",
    .folderUnreadable = u"تعذّرت قراءة هذا المجلد",
    .folderEmpty = u"لا يوجد ما يُعرض في هذا المجلد",
    .folderKind = u"مجلد",
    .openButton = u"فتح",
    .importAction = u"استيراد",
    .exportMenuItem = u"تصدير إلى ملف تقويم…",
    .importMenuItem = u"استيراد من ملف…",
    .alreadySavedMarker = u"محفوظ مسبقًا",
    .alreadyListedMarker = u"مُدرج مسبقًا",
    .importTextOutsideCalendar = u"نص خارج أي مكوّن من مكوّنات التقويم",
    .turnsPattern = u"{years, plural, zero {يبلغ # عام} one {يبلغ عامًا واحدًا} two {يبلغ عامين} "
                    u"few {يبلغ # أعوام} many {يبلغ # عامًا} other {يبلغ # عام}}",
    .birthdayTodayPattern = u"{turns} اليوم",
    .birthdayInPattern = u"{turns} بعد {span}",
    .monthsPattern = u"{count, plural, zero {# شهر} one {شهر} two {شهرين} few {# أشهر} "
                     u"many {# شهرًا} other {# شهر}}",
    .daysPattern = u"{count, plural, zero {# يوم} one {يوم} two {يومين} few {# أيام} "
                   u"many {# يومًا} other {# يوم}}",
    .monthsAndDaysPattern = u"{months} و{days}",
    .peopleTitle = u"الأشخاص",
    .addPersonLabel = u"إضافة شخص",
    .editPersonTitle = u"تعديل بيانات الشخص",
    .nameLabel = u"الاسم",
    .saveButton = u"حفظ",
    .editAction = u"تعديل",
    .deleteAction = u"حذف",
    .undoAction = u"تراجع",
    .noPeopleYet = u"لم يُحفظ أحد بعد",
    .noPeopleHint = u"احفظ أعياد ميلاد عائلتك وأصدقائك لترى من يحتفل أولًا.",
    .filterPeopleLabel = u"البحث في الأشخاص",
    .noPeopleMatch = u"لا أحد يطابق البحث",
    .moreOptionsTooltip = u"خيارات أخرى",
    .reminderTodayPattern = u"اليوم عيد ميلاد {name}",
    .reminderAheadPattern = u"{days, plural, zero {عيد ميلاد {name} بعد # يوم} "
                            u"one {عيد ميلاد {name} غدًا} two {عيد ميلاد {name} بعد يومين} "
                            u"few {عيد ميلاد {name} بعد # أيام} many {عيد ميلاد {name} بعد # يومًا} "
                            u"other {عيد ميلاد {name} بعد # يوم}}",
    .hijriReminderTodayPattern = u"اليوم عيد ميلاد {name} الهجري",
    .hijriReminderAheadPattern
    = u"{days, plural, zero {عيد ميلاد {name} الهجري بعد # يوم} "
      u"one {عيد ميلاد {name} الهجري غدًا} two {عيد ميلاد {name} الهجري بعد يومين} "
      u"few {عيد ميلاد {name} الهجري بعد # أيام} many {عيد ميلاد {name} الهجري بعد # يومًا} "
      u"other {عيد ميلاد {name} الهجري بعد # يوم}}",
    .reminderTurnsPattern = u"{years, plural, zero {يبلغ {name} # عام.} "
                            u"one {يبلغ {name} عامًا واحدًا.} two {يبلغ {name} عامين.} "
                            u"few {يبلغ {name} # أعوام.} many {يبلغ {name} # عامًا.} "
                            u"other {يبلغ {name} # عام.}}",
    .hijriReminderTurnsPattern = u"{years, plural, zero {يبلغ {name} # عام هجري.} "
                                 u"one {يبلغ {name} عامًا هجريًا واحدًا.} "
                                 u"two {يبلغ {name} عامين هجريين.} "
                                 u"few {يبلغ {name} # أعوام هجرية.} "
                                 u"many {يبلغ {name} # عامًا هجريًا.} "
                                 u"other {يبلغ {name} # عام هجري.}}",
    .reminderOpenAction = u"فتح",
    .reminderAutostartName = u"تذكيرات أعياد الميلاد من Kestova",
    .hijriReminderBornTooEarlyPattern = u"أعياد الميلاد الهجرية معروفة بدءًا من {date}",
    .hijriReminderTableEndedPattern = u"أعياد الميلاد الهجرية معروفة حتى {date}",
    .remindersTitle = u"التذكيرات",
    .remindersSubtitle = u"إشعاري بأعياد ميلاد الأشخاص المحفوظين",
    .reminderTimeTitle = u"وقت التذكير",
    .reminderTimeEarlier = u"وقت أبكر",
    .reminderTimeLater = u"وقت لاحق",
    .reminderLeadsTitle = u"ذكّرني",
    .reminderLeadPattern = u"{days, plural, =0 {في يومه} =1 {قبله بيوم} =2 {قبله بيومين} "
                           u"=3 {قبله بثلاثة أيام} =7 {قبله بأسبوع} =14 {قبله بأسبوعين} "
                           u"few {قبله بـ# أيام} many {قبله بـ# يومًا} other {قبله بـ# يوم}}",
    .personRemindersTitle = u"التذكيرات لهذا الشخص",
    .personRemindersDefault = u"استخدم الإعداد الافتراضي",
    .personRemindersOwn = u"اختر لهذا الشخص",
    .personRemindersNone = u"بلا تذكيرات",
    .remindWhenClosedTitle = u"ذكّرني عندما يكون Kestova مغلقًا",
    .remindWhenClosedSubtitle = u"يُتحقَّق من أعياد الميلاد في كل تسجيل دخول",
    .hijriReminderSwitch = u"ذكّرني أيضًا بعيد الميلاد الهجري",
    .hijriBirthdayRowPattern = u"{days, plural, =0 {عيد الميلاد الهجري اليوم} "
                               u"one {عيد الميلاد الهجري غدًا} two {عيد الميلاد الهجري بعد يومين} "
                               u"few {عيد الميلاد الهجري بعد # أيام} "
                               u"many {عيد الميلاد الهجري بعد # يومًا} "
                               u"other {عيد الميلاد الهجري بعد # يوم}}",
    .commandLineUsage = u"الاستخدام:",
    .commandLineOptionsPlaceholder = u"[الخيارات]",
    .commandLineOptionsTitle = u"الخيارات:",
    .commandLineWindowSummary = u"Kestova، حاسبة العمر: يفتح نافذتها.",
    .commandLineRemindersSummary
    = u"تذكيرات أعياد الميلاد من Kestova لهذه الجلسة: تُشعر بأعياد ميلاد الأشخاص المحفوظين "
      u"والنافذة مغلقة.",
    .commandLineHelpOption = u"يعرض هذه المساعدة ثم يخرج.",
    .commandLineVersionOption = u"يعرض الإصدار ثم يخرج.",
    .commandLineRemindOption
    = u"يشغّل تذكيرات أعياد الميلاد بدلًا من النافذة (باقٍ لمداخل تسجيل الدخول في الإصدارات "
      u"الأقدم).",
    .commandLinePersonOption = u"يفتح النافذة على الشخص المحفوظ بهذا المعرّف.",
    .commandLinePersonValue = u"المعرّف",
    .moreAboutTitle = u"المزيد عن هذا التاريخ",
    .hijriAgeLabel = u"العمر بالسنوات الهجرية",
    .totalsLabel = u"بالمجموع",
    .milestonesLabel = u"المحطات القادمة",
    .yearsPattern = u"{count, plural, zero {# سنة} one {سنة} two {سنتين} few {# سنوات} "
                    u"many {# سنة} other {# سنة}}",
    .weeksPattern = u"{count, plural, zero {# أسبوع} one {أسبوع} two {أسبوعين} few {# أسابيع} "
                    u"many {# أسبوعًا} other {# أسبوع}}",
    .hoursPattern = u"{count, plural, zero {# ساعة} one {ساعة} two {ساعتين} few {# ساعات} "
                    u"many {# ساعة} other {# ساعة}}",
    .agePattern = u"{years} و{months} و{days}",
    .milestoneDaysPattern = u"{count, plural, few {# أيام} many {# يومًا} other {# يوم}} في {date}",
    .milestoneMonthsPattern = u"{count, plural, few {# أشهر} many {# شهرًا} other {# شهر}} "
                              u"في {date}",
    .milestoneSecondsPattern = u"{billions, plural, one {مليار ثانية} two {ملياري ثانية} "
                               u"few {# مليارات ثانية} other {# مليار ثانية}} في {date}",
    .milestoneHijriYearsPattern = u"{count, plural, few {# سنوات هجرية} many {# سنة هجرية} "
                                  u"other {# سنة هجرية}} في {date}",
    .ageOnDateButton = u"العمر في تاريخ…",
    .ageOnDatePattern = u"في {date}: {age}",
    .daysFromBirthPattern = u"{count, plural, zero {# يوم} one {يوم} two {يومان} few {# أيام} "
                            u"many {# يومًا} other {# يوم}} بعد تاريخ الميلاد",
    .ageTodayButton = u"العودة إلى اليوم",
    .milestoneRemindersSwitch = u"التذكير بالمحطات أيضًا",
    .milestoneReminderDaysPattern = u"يتم {name} اليوم {count, plural, few {# أيام} "
                                    u"many {# يومًا} other {# يوم}} من عمره",
    .milestoneReminderMonthsPattern = u"يتم {name} اليوم {count, plural, few {# أشهر} "
                                      u"many {# شهرًا} other {# شهر}} من عمره",
    .milestoneReminderSecondsPattern = u"يتم {name} اليوم {billions, plural, one {مليار ثانية} "
                                       u"two {ملياري ثانية} few {# مليارات ثانية} "
                                       u"other {# مليار ثانية}} من عمره",
};

} // namespace

// Nothing is copied or built here: the base holds a reference to kArabic, and its getters wrap the
// literals in place. That is sound because kArabic lives as long as the program; a Texts built
// locally in this constructor would leave the getters reading a dead object. kArabic is private to
// this source file, so the constructor has to be defined here and not in the header. `parent` is
// the usual QObject owner: a table given one is deleted along with it, so it must not also be held
// by a unique_ptr, as the tables from lookupAppLocalizations() are.
AppLocalizationsAr::AppLocalizationsAr(QObject *parent)
    : AppLocalizations(kArabic, parent)
{
}

} // namespace kestova

#include "moc_app_localizations_ar.cpp"
