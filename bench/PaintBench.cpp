// Painting the scheduler's day view: a page of 4 calendars over 5 days with 2,000
// entries in view, once with 2,000 entries in the store and once with 200,000 (the
// same 2,000 plus 198,000 on other days and calendars). Paints into an image with the
// control's own paint code and prints the median milliseconds per paint of each, and
// their ratio on the last line: it stays near 1 when a paint reads only what it shows.
//
//   paint_bench [--rounds R]

#include "agenda/SchedulerControl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

using namespace kestova;
using data::MsPerMinute;
using data::NaiveMs;
using data::StoreEntry;
using data::TSchedulerStore;

namespace {

constexpr int Calendars = 40;
constexpr int ShownCalendars = 4;
constexpr int ShownDays = 5;
constexpr int EntriesInView = 2'000;
const QDate FirstDay(2026, 11, 2); // a Monday

using Entries = std::vector<std::pair<StoreEntry, TSchedulerStore::EntryTexts>>;

StoreEntry entryAt(std::int32_t id, std::int32_t calendar, NaiveMs start, int minutes) {
    StoreEntry e;
    e.entryId = id;
    e.calendarId = calendar;
    e.start = start;
    e.finish = start + minutes * MsPerMinute;
    e.labelColor = 0x40C0FF + (id % 7) * 0x101010;
    return e;
}

TSchedulerStore::EntryTexts textsOf(std::int32_t id) {
    return {QStringLiteral("%1 - Patientin %2").arg(10'000 + id % 5'000).arg(id % 977), QString(),
            id % 3 == 0 ? QStringLiteral("Kontrolle, nüchtern") : QString(), QString()};
}

// 100 entries in every shown calendar on every shown day, 08:00 to 18:00, 15 to 60
// minutes long, so several run side by side.
void addShown(Entries& list) {
    std::int32_t id = 1;
    const int perColumn = EntriesInView / (ShownCalendars * ShownDays);
    for (int day = 0; day < ShownDays; ++day) {
        for (int calendar = 1; calendar <= ShownCalendars; ++calendar) {
            for (int i = 0; i < perColumn; ++i) {
                const NaiveMs start = data::toNaiveMs(FirstDay.addDays(day), QTime(8, 0)) +
                                      (i * 570 / perColumn) * MsPerMinute;
                list.push_back({entryAt(id, calendar, start, 15 + (i % 4) * 15), textsOf(id)});
                ++id;
            }
        }
    }
}

// The rest: two years around the shown week on every calendar, and the shown week on
// the calendars not shown.
void addElsewhere(Entries& list, std::size_t total) {
    const NaiveMs base = data::toNaiveMs(FirstDay.addDays(-365), QTime(8, 0));
    std::int32_t id = static_cast<std::int32_t>(list.size()) + 1;
    while (list.size() < total) {
        const std::int32_t calendar = 1 + id % Calendars;
        std::int32_t day = (id / Calendars) % 730;
        if (calendar <= ShownCalendars && day >= 365 && day < 365 + ShownDays) {
            day += 7;
        }
        const NaiveMs start = base + day * data::MsPerDay + (id % 40) * 15 * MsPerMinute;
        list.push_back({entryAt(id, calendar, start, 30), textsOf(id)});
        ++id;
    }
}

void fill(TSchedulerStore& store, std::size_t total) {
    std::vector<data::StoreCalendar> calendars;
    for (int c = 1; c <= Calendars; ++c) {
        calendars.push_back({c, QStringLiteral("Kalender %1").arg(c), 0xC0C0C0, c % 2, true});
    }
    store.SetCalendars(calendars);
    store.SetWorkStart(QTime(8, 0));
    store.SetWorkFinish(QTime(18, 0));
    Entries list;
    list.reserve(total);
    addShown(list);
    addElsewhere(list, total);
    store.SetEntries(list);
}

struct Bench {
    TSchedulerStore store;
    agenda::TSchedulerControl control{store};
    QImage image;

    explicit Bench(std::size_t entries) {
        fill(store, entries);
        control.Now = [] { return data::toNaiveMs(FirstDay, QTime(10, 0)); };
        control.SetWorkTimeOnly(true);
        std::vector<QDate> week;
        for (int day = 0; day < ShownDays; ++day) {
            week.push_back(FirstDay.addDays(day));
        }
        control.SelectDays(week);
        control.resize(1600, 960);
        control.show();
        QApplication::processEvents();
        image = QImage(control.viewport()->size(), QImage::Format_RGB32);
    }

    double msPerPaint(int paints) {
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < paints; ++i) {
            QPainter painter(&image);
            control.PaintView(painter, image.rect());
        }
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - begin;
        return spent.count() / paints;
    }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    int rounds = 7;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    Bench small(EntriesInView), large(200'000);
    small.msPerPaint(2); // warm up fonts and caches
    large.msPerPaint(2);
    std::vector<double> timesSmall, timesLarge;
    for (int round = 0; round < rounds; ++round) { // interleaved
        timesSmall.push_back(small.msPerPaint(5));
        timesLarge.push_back(large.msPerPaint(5));
    }
    const double s = median(timesSmall), l = median(timesLarge);
    std::printf("viewport %dx%d, %d calendars x %d days, %d entries in view\n", small.image.width(),
                small.image.height(), ShownCalendars, ShownDays, EntriesInView);
    std::printf("paint with 2k in the store: %.2f ms\n", s);
    std::printf("paint with 200k in the store: %.2f ms\n", l);
    std::printf("paint 200k/2k %.2f\n", l / s);
    return 0;
}
