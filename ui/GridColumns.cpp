#include "ui/GridColumns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace kestova::ui {

namespace {

// The widest line of the caption as the header draws it. A style sheet may set the
// header's font (bold, another size) without the widget's font knowing: the style's own
// measure of the section is asked, and bold text of the widget's font as well.
int captionWidth(const QHeaderView& header, int column, const QVariant& caption) {
    QFont bold = header.font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    int widest = 0;
    for (const QString& line : caption.toString().split(u'\n')) {
        QStyleOptionHeader option;
        option.initFrom(&header);
        option.section = column;
        option.text = line;
        const QSize styled =
            header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header);
        widest = std::max({widest, styled.width(), boldMetrics.horizontalAdvance(line)});
    }
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    return widest + 2 * margin + 6;
}

void widenToCaptions(QTableView& view) {
    QHeaderView* header = view.horizontalHeader();
    QAbstractItemModel* model = view.model();
    if (!model) {
        return;
    }
    for (int column = 0; column < model->columnCount(); ++column) {
        if (view.isColumnHidden(column) ||
            header->sectionResizeMode(column) != QHeaderView::Interactive) {
            continue;
        }
        const int needed = captionWidth(*header, column, model->headerData(column, Qt::Horizontal));
        if (header->sectionSize(column) < needed) {
            header->resizeSection(column, needed);
        }
    }
}

// Widens again when the view is shown and when the language changes, as captions set
// by a window's texts need not announce themselves through the model.
class TCaptionWatcher : public QObject {
public:
    explicit TCaptionWatcher(QTableView& view) : QObject(&view), view_(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &view_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::LanguageChange)) {
            widenToCaptions(view_);
        }
        return false;
    }

private:
    QTableView& view_;
};

void followModel(QTableView& view) {
    QAbstractItemModel* model = view.model();
    if (!model) {
        return;
    }
    // Later, not inside the model's signal: a view torn down with its window still hears
    // its model while its header is already going.
    // A view being destroyed is no table view any more: its QWidget part outlives the
    // rest, and qobject_cast, unlike a QPointer, tells.
    const QPointer<QObject> guarded(&view);
    const auto liveView = [guarded] { return qobject_cast<QTableView*>(guarded.data()); };
    const auto widen = [liveView] {
        if (QTableView* view = liveView()) {
            QTimer::singleShot(0, view, [liveView] {
                if (QTableView* stillLive = liveView()) {
                    widenToCaptions(*stillLive);
                }
            });
        }
    };
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, &view, widen);
    QObject::connect(model, &QAbstractItemModel::modelReset, &view, widen);
    QObject::connect(model, &QAbstractItemModel::columnsInserted, &view, widen);
}

} // namespace

void KeepCaptionsReadable(QTableView& view) {
    widenToCaptions(view);
    followModel(view);
    view.installEventFilter(new TCaptionWatcher(view));
}

} // namespace kestova::ui
