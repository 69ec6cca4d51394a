// The list grids: one QTableView per list kind over a ListGridModel, built on first use, with the
// layout's column widths, their refills and redraws, rows and the grid events.
#include "ui/main/frmMain.h"

#include "app/lang_text.h"
#include "app/program_state.h"
#include "app/progress.h"
#include "model/codeplug.h"
#include "model/edit_state.h"
#include "model/grid_rows.h"
#include "model/ref_upkeep.h"
#include "model/table_sets.h"
#include "ui/common/form_font.h"
#include "ui/common/help_tip_control.h"
#include "ui/main/grid_corner.h"
#include "ui/main/grid_model.h"

#include <QApplication>
#include <QCache>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kProgressThreshold = 10000;
constexpr int32_t kProgressTitleKey = 30602;
constexpr double kHeaderRowTwips = 500;
constexpr double kLabelColumnTwips = 800;

// Widths of the data columns from column 1, in twips; the filler column is not listed (it takes
// what the others leave). The contact columns switched by feature flags are set apart.
const std::vector<int> kColumnWidths[ListKindCount] = {
    {1200, 1200, 1200, 800, 800, 1200, 1200, 3600, 3600, 1500, 1200},     // 0
    {1200, 0, 4500},                                                      // 1
    {0, 0, 3500, 1200, 2000, 2000},                                       // 2
    {1500, 1000, 0, 2000, 2000, 1200, 1200, 1500, 1200},                  // 3
    {1200, 1500},                                                         // 4
    {1200, 1800, 3600, 3500, 1200, 2000, 3500, 3500, 3500},               // 5 (4, 6..9 by the flags)
    {3500, 2000},                                                         // 6
    {1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200},   // 7
    {1200, 2000},                                                         // 8
    {1200, 1000, 1000, 5500},                                             // 9
    {1200, 1000, 1000, 5500},                                             // 10
    {1200, 0, 1000, 5500},                                                // 11
    {0, 0, 0, 10500},                                                     // 12
    {2200, 1000},                                                         // 13
    {},                                                                   // 14
    {7680, 1200, 16500},                                                  // 15
    {1200, 8000},                                                         // 16
    {1200, 1800, 3600, 3500, 1200, 2000, 3500, 3500, 3500},               // 17
    {2200},                                                               // 18
    {1200, 1200, 1200, 1200, 3500},                                       // 19
    {1200, 8000},                                                         // 20
};

// Contact columns (list 5) that the feature flags 0..4 switch, with their width when shown.
constexpr struct {
    int column;
    int twips;
} kFlaggedContactColumns[5] = {{4, 3500}, {6, 2000}, {7, 3500}, {8, 3500}, {9, 3500}};

// The help tag of each list's grid (the message lists 9 to 11 and list 14 have none).
const char* const kGridHelpTags[ListKindCount] = {"ListChannel",
                                                  "ListRadioID",
                                                  "ListZone",
                                                  "ListScan",
                                                  "ListAnalogAddressBook",
                                                  "ListTalkGroup",
                                                  "ListRoamingZone",
                                                  "ListGPS Roaming",
                                                  "LISTARC4",
                                                  "",
                                                  "",
                                                  "",
                                                  "ListPrefabricatedSMS",
                                                  "ListFM",
                                                  "",
                                                  "ListReceiveGroupCallList",
                                                  "ListAesEncryptionCode",
                                                  "ListDigitalContact",
                                                  "ListAutoRepeaterOffsetFrequency",
                                                  "ListRoamingChannel",
                                                  "ListEncryptionCode"};

// A grid header whose size across is fixed (the row labels' width, the caption row's height) and
// whose sections have set sizes: its size hint measures no text, which for the row labels of a
// long list would shape a few hundred labels each time the view lays itself out.
class FixedSizeHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    QSize sectionSizeFromContents(int) const override {
        return orientation() == Qt::Vertical ? QSize(minimumWidth(), defaultSectionSize())
                                             : QSize(defaultSectionSize(), minimumHeight());
    }
};

// A cell text laid out on one line at a width, as the cell delegate draws it.
struct CellTextKey {
    QString text;
    QFont font;
    int width;
    int alignment;
    Qt::LayoutDirection direction;
    bool operator==(const CellTextKey&) const = default;
};

size_t qHash(const CellTextKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.font, key.width, key.alignment, int(key.direction));
}

struct CellText {
    CellText(const QString& text, const QFont& font) : layout(text, font) {}
    QTextLayout layout;
    bool fits = false;   // one line within the width: drawn from the layout
};

// A grid cell: the style draws its panel, selection and focus; a text that fits on one line is
// laid out once and drawn here. Qt's own cell painting lays out each text three times (its size,
// its elision, the drawing), which made painting a grid page cost more than a refill of all lists.
// Texts that do not fit or span lines, the focused cell and other alignments keep Qt's painting.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Fusion draws nothing under a cell without selection, background, check mark, picture, focus
    // or text; asking it still costs a clip and three sub-rectangles per cell, most of a page's cells.
    static bool BarePanel(const QStyleOptionViewItem& opt, const QStyle* style) {
        constexpr auto drawn = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
        return style->name() == QLatin1String("fusion") && !style->inherits("QStyleSheetStyle") &&
               !style->inherits("QProxyStyle") && !(opt.state & (QStyle::State_Selected | QStyle::State_HasFocus)) &&
               !(opt.features & drawn) && opt.backgroundBrush.style() == Qt::NoBrush;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if ((opt.state & QStyle::State_HasFocus) || (opt.features & QStyleOptionViewItem::WrapText) ||
            !(opt.displayAlignment & Qt::AlignVCenter)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        if (opt.text.isEmpty()) {   // only the panel: nothing to lay out
            opt.features &= ~QStyleOptionViewItem::HasDisplay;
            if (!BarePanel(opt, style)) style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
            return;
        }
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        const CellText& laidOut = LaidOut(opt, textRect.width());
        if (!laidOut.fits) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        opt.text.clear();
        opt.features &= ~QStyleOptionViewItem::HasDisplay;
        if (!BarePanel(opt, style)) style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        painter->save();
        painter->setClipRect(opt.rect);
        QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
        painter->setPen(opt.palette.color(
            group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        // Centred on whole pixels, where Qt places it.
        const qreal lineHeight = laidOut.layout.lineAt(0).height();
        laidOut.layout.draw(painter,
                            QPointF(textRect.x(), textRect.top() + std::floor((textRect.height() - lineHeight) / 2)));
        painter->restore();
    }

private:
    // The text of the cell laid out at the width, from the texts laid out before where it was one
    // of them: a grid paints the same texts again (a repaint, a selection moving, a page shown
    // again) and a column repeats its values, and shaping a text costs more than drawing it.
    const CellText& LaidOut(const QStyleOptionViewItem& opt, int width) const {
        const Qt::Alignment alignment = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
        CellTextKey key{opt.text, opt.font, width, int(alignment), opt.direction};
        if (const CellText* known = laidOut_.object(key)) return *known;
        auto* made = new CellText(opt.text, opt.font);
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(opt.direction);
        textOption.setAlignment(alignment);
        made->layout.setTextOption(textOption);
        // Keeps the shaped glyphs past endLayout: without it the drawing shapes the text again.
        made->layout.setCacheEnabled(true);
        made->layout.beginLayout();
        QTextLine line = made->layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, 0));
        }
        made->layout.endLayout();
        made->fits = line.isValid() && line.textLength() >= opt.text.size() && line.naturalTextWidth() <= width;
        laidOut_.insert(std::move(key), made);
        return *made;
    }

    // Two full screens of cells.
    mutable QCache<CellTextKey, CellText> laidOut_{1024};
};

// The layout's width, widened where the font in use would cut a word of the column's caption
// (captions wrap at blanks, so the longest word is what must fit).
int ColumnWidthPx(const QTableView* view, int column, int twips) {
    const QString caption = view->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const QFontMetrics metrics(view->horizontalHeader()->font());
    // Words are parted by the blanks, tabs and line ends (no regular expression: compiling one
    // costs the first window more than measuring all its captions).
    const auto blank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    int longest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= caption.size(); ++i) {
        if (i < caption.size() && !blank(caption[i])) continue;
        if (i > start) longest = std::max(longest, metrics.horizontalAdvance(caption.mid(start, i - start)));
        start = i + 1;
    }
    return std::max(TwipsToPx(twips), longest > 0 ? longest + 12 : 0);
}

}   // namespace

bool GetShowPro_Main(int16_t list, int32_t threshold) {
    if (list != ListContactDatabase && list != -1) return false;
    if (threshold <= 0) return true;
    const ContactDatabase& db = Cur().RX_Contacts;
    if (db.KnownAllFree()) return false;   // a new codeplug's pages stay untouched
    // Counted only up to the threshold: the entries after it are decoded when they are shown.
    const int32_t first = Editing().ContactPage * ContactPageSize;
    int32_t count = 0;
    for (int32_t i = first; i < first + ContactPageSize && i < db.size(); ++i)
        if (db[i].Valid > 0 && ++count >= threshold) return true;
    return false;
}

void frmMain::BuildGrid(int16_t k) {
    auto* view = new QTableView;
    view->setObjectName(QStringLiteral("MSHFlexGrid1_%1").arg(k));
    // Headers of a fixed size: a view of 20000 rows never measures its labels.
    view->setVerticalHeader(new FixedSizeHeader(Qt::Vertical, view));
    view->setHorizontalHeader(new FixedSizeHeader(Qt::Horizontal, view));
    auto* model = new ListGridModel(k, &Cur(), view);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setWordWrap(false);
    view->setItemDelegate(new GridCellDelegate(view));
    view->setCornerButtonEnabled(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->horizontalHeader()->setFixedHeight(TwipsToPx(kHeaderRowTwips));
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setHighlightSections(false);
    SetHelpTag(view, QString::fromLatin1(kGridHelpTags[k]));
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    connect(view, &QTableView::doubleClicked, this, [this, k] { Grid_DblClick(k); });
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, k](const QModelIndex& current) { selectionEnd_[k] = current.row() + 1; });
    MSHFlexGrid1[k] = view;
    models_[k] = model;
    gridStack_->addWidget(view);
    // What the window applied to the grids built before: the form's face, row heights, layout.
    Set_Form_Font(view);
    ApplyRowHeight(view);
    LayOutGrid(k);
}

void frmMain::ApplyRowHeights() {
    for (QTableView* view : MSHFlexGrid1)
        if (view) ApplyRowHeight(view);
}

void frmMain::ApplyRowHeight(QTableView* view) {
    // Rows of one fixed height, so that a view of 20000 rows never measures its rows.
    const QFontMetrics metrics(view->font());
    view->verticalHeader()->setDefaultSectionSize(metrics.height() + 8);
    view->verticalHeader()->setFixedWidth(
        std::max(TwipsToPx(kLabelColumnTwips), metrics.horizontalAdvance(QStringLiteral("500000")) + 12));
}

QTableView* frmMain::Grid(int16_t list) const {
    if (list < 0 || list >= ListKindCount) return nullptr;
    if (!MSHFlexGrid1[static_cast<size_t>(list)]) const_cast<frmMain*>(this)->BuildGrid(list);
    return MSHFlexGrid1[static_cast<size_t>(list)];
}

ListGridModel* frmMain::GridModel(int16_t list) const {
    return Grid(list) ? models_[static_cast<size_t>(list)] : nullptr;
}

void frmMain::InitShowGrid() {
    // Grids not built yet take the layout when they are.
    for (int16_t k = 0; k < ListKindCount; ++k)
        if (MSHFlexGrid1[k]) LayOutGrid(k);
}

void frmMain::LayOutGrid(int16_t k) {
    QTableView* view = MSHFlexGrid1[k];
    models_[k]->Relayout(k == ListContactDatabase ? Editing().ContactPage : int16_t{0});
    SetGridCornerCaption(view, models_[k]->Text(0, 0));
    const std::vector<int>& widths = kColumnWidths[k];
    for (size_t c = 0; c < widths.size(); ++c) {
        const int column = static_cast<int>(c);   // model column = grid column - 1
        view->setColumnWidth(column, ColumnWidthPx(view, column, widths[c]));
        view->setColumnHidden(column, widths[c] == 0);
    }
    if (k == ListContacts) ApplyContactColumns();
}

void frmMain::ApplyContactColumns() {
    QTableView* view = MSHFlexGrid1[ListContacts];
    if (!view) return;   // laid out when it is built
    for (int i = 0; i < 5; ++i) {
        const int column = kFlaggedContactColumns[i].column - 1;
        const bool shown = Program().ExtendedFlags[static_cast<size_t>(i)] != 0;
        view->setColumnHidden(column, !shown);
        if (shown) view->setColumnWidth(column, ColumnWidthPx(view, column, kFlaggedContactColumns[i].twips));
    }
}

namespace {

// Forgets the model's drawn rows, under the progress window when `progress`.
void RefillGrid(ListGridModel& model, bool progress) {
    if (progress) {
        ProgramProgress().Init_Progress();
        ProgramProgress().Add_Progress_Step(model.Rows() - 1);
        ProgramProgress().Show_Progress(GetLangText(kProgressTitleKey));
    }
    model.Refill();
    if (progress) ProgramProgress().EndShow_Progress();
}

}   // namespace

ListGridModel* frmMain::BuiltModel(int16_t list) const {
    return list >= 0 && list < ListKindCount ? models_[static_cast<size_t>(list)] : nullptr;
}

void frmMain::ReShow_GridData(int16_t list) {
    ListGridModel* model = BuiltModel(list);
    if (!model) return;   // a grid not built yet reads the tables when it is
    // Rows draw when the view shows them, so a full page costs one screen of rows; the progress
    // window still marks the refill of a well-filled page.
    RefillGrid(*model, GetShowPro_Main(list, kProgressThreshold));
}

void frmMain::ShowListByData() {
    setWindowTitle(MainCaption());
    // A refill forgets the rows the built grids drew; grids not built yet read the tables when
    // they are.
    const bool progress = GetShowPro_Main(-1, kProgressThreshold);
    for (ListGridModel* model : models_)
        if (model && !(progress && model->Kind() == ListContactDatabase)) model->Refill();
    if (ListGridModel* database = BuiltModel(ListContactDatabase); database && progress) RefillGrid(*database, true);
}

void frmMain::ShowRow(int16_t list, int32_t row) {
    if (ListGridModel* model = BuiltModel(list)) model->RedrawRow(row);
}

void frmMain::RedrawRows(int16_t list, int32_t from, int32_t to) {
    ListGridModel* model = BuiltModel(list);
    if (!model) return;
    if (to - from > 200) {   // many rows: forget them all, the view draws what it shows
        model->Refill();
        return;
    }
    for (int32_t r = from; r <= to; ++r) model->RedrawRow(r);
}

void frmMain::Redraw(const GridRefresh& refresh) {
    for (int16_t list : refresh.Lists()) ReShow_GridData(list);
}

int32_t frmMain::CurrentRow(int16_t list) const {
    const QTableView* view = Grid(list);
    if (!view) return 0;
    const QModelIndex i = view->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void frmMain::SetCurrentRow(int16_t list, int32_t row) {
    QTableView* view = Grid(list);
    if (!view || row < 1 || row > view->model()->rowCount()) return;
    const int column = std::max(0, view->currentIndex().column());
    view->setCurrentIndex(view->model()->index(row - 1, column));
}

int32_t frmMain::SelectionEndRow(int16_t list) const {
    return list >= 0 && list < ListKindCount ? selectionEnd_[static_cast<size_t>(list)] : 0;
}

int32_t frmMain::TopRow(int16_t list) const {
    const QTableView* view = Grid(list);
    return view ? view->rowAt(0) + 1 : 0;
}

int16_t frmMain::Count_VisibleRows(int16_t list) const {
    const QTableView* view = Grid(list);
    if (!view) return 0;
    const int top = view->rowAt(0);
    if (top < 0) return 0;
    const int height = view->viewport()->height();
    int r = top;
    while (r < view->model()->rowCount() && view->rowViewportPosition(r) + view->rowHeight(r) <= height) ++r;
    return static_cast<int16_t>(r - top);
}

int16_t frmMain::GridOf(QObject* watched) const {
    for (int16_t k = 0; k < ListKindCount; ++k)
        if (MSHFlexGrid1[k] && (watched == MSHFlexGrid1[k] || watched == MSHFlexGrid1[k]->viewport())) return k;
    return -1;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    const int16_t list = GridOf(watched);
    if (list < 0) return QMainWindow::eventFilter(watched, event);
    QTableView* view = MSHFlexGrid1[list];
    switch (event->type()) {
    case QEvent::Wheel: {
        // One notch with no button or key held moves the cursor one row; anything else scrolls as
        // the grid does by itself.
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        if (wheel->angleDelta().x() != 0 || (delta != 120 && delta != -120) || wheel->modifiers() != Qt::NoModifier ||
            wheel->buttons() != Qt::NoButton)
            return false;
        QKeyEvent key(QEvent::KeyPress, delta > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &key);
        return true;
    }
    case QEvent::KeyPress: {
        if (watched != view) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        return Grid_KeyDown(list, key->key(), key->modifiers() & ~Qt::KeypadModifier);
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched != view->viewport() || mouse->button() != Qt::RightButton) return false;
        const int row = view->rowAt(mouse->position().toPoint().y());
        const int column = view->columnAt(mouse->position().toPoint().x());
        if (row < 0) return true;   // below the last row: no menu
        Grid_RightClick(list, row + 1, column, mouse->globalPosition().toPoint());
        return true;
    }
    default:
        return false;
    }
}

void frmMain::Grid_DblClick(int16_t list) {
    if (busy_ || list < 0 || list >= ListKindCount) return;
    const int32_t row = CurrentRow(list);
    if (row < 1) return;
    const auto& editor = editors_[static_cast<size_t>(list)];
    if (!editor) return;
    // The editor may have paged to another record: that is the row to redraw.
    ShowRow(list, editor(this, row));
}
