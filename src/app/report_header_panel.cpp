#include "app/report_header_panel.hpp"

#include <QWidget>

#include <algorithm>
#include <array>

#include "form/form_design.hpp"

namespace pelgor {

namespace {

using enum Control;

// Blank pixels between a caption and its field.
constexpr int CaptionGap = 3;

constexpr std::array HeaderControls = {
    Label9,  Label10, Label11, Edit6,  Label12, Edit7,  Label13,  Edit8,
    Label14, Edit9,   Label15, Edit10, Label16, Edit11, Label20,  Edit27,
    Label33, Edit28,  Label17, Edit12, Label18, Edit13, Button11,
};

constexpr std::array Captions = {
    HeaderCaption{Label11, Edit6},  HeaderCaption{Label12, Edit7},  HeaderCaption{Label13, Edit8},
    HeaderCaption{Label14, Edit9},  HeaderCaption{Label15, Edit10}, HeaderCaption{Label20, Edit27},
    HeaderCaption{Label33, Edit28}, HeaderCaption{Label17, Edit12}, HeaderCaption{Label18, Edit13},
};

// The control a caption must not run into on its left, if any.
const QWidget* leftNeighbour(Control label, const std::function<QWidget*(Control)>& widget) {
    switch (label) {
        case Label20:
            return widget(Memo2);  // the sheet pane reaches down beside that row
        case Label33:
            return widget(Edit27);
        default:
            return nullptr;
    }
}

void fitCaption(const HeaderCaption& caption, const std::function<QWidget*(Control)>& widget) {
    QWidget* label = widget(caption.label);
    QWidget* field = widget(caption.field);
    const int width = label->sizeHint().width();
    int left = label->x();
    if (left + width + CaptionGap > field->x()) {
        left = field->x() - CaptionGap - width;
    }
    if (const QWidget* neighbour = leftNeighbour(caption.label, widget)) {
        const int shortfall = neighbour->geometry().right() + 1 + CaptionGap - left;
        if (shortfall > 0) {
            left += shortfall;
            field->setGeometry(field->x() + shortfall, field->y(), field->width() - shortfall,
                               field->height());
        }
    }
    label->setGeometry(left, label->y(), width,
                       std::max(label->height(), label->sizeHint().height()));
}

// The titles keep their centres.
void fitTitle(Control title, const std::function<QWidget*(Control)>& widget) {
    QWidget* label = widget(title);
    const int width = std::max(label->width(), label->sizeHint().width());
    const int centre = label->x() + label->width() / 2;
    label->setGeometry(centre - width / 2, label->y(), width, label->height());
}

// The coordinate and height system row lies between the contract row above
// it and the listing's column titles in the header layout.
void fitSystemsRow(const std::function<QWidget*(Control)>& widget) {
    const int top =
        std::max(widget(Edit10)->geometry().bottom(), widget(Edit11)->geometry().bottom()) + 1;
    const int bottom = listingPlacement(ListingLayout::Header).labelTop;
    for (Control control : {Edit27, Edit28}) {
        QWidget* field = widget(control);
        const int height = std::min(field->height(), bottom - top);
        field->setGeometry(field->x(), std::max(field->y(), top), field->width(), height);
    }
    for (auto [label, field] : {std::pair{Label20, Edit27}, std::pair{Label33, Edit28}}) {
        QWidget* caption = widget(label);
        const QRect row = widget(field)->geometry();
        caption->move(caption->x(), row.top() + (row.height() - caption->height()) / 2);
    }
}

}  // namespace

std::span<const Control> reportHeaderControls() {
    return HeaderControls;
}

bool isOnReportHeader(Control control) {
    return std::find(HeaderControls.begin(), HeaderControls.end(), control) != HeaderControls.end();
}

std::span<const HeaderCaption> reportHeaderCaptions() {
    return Captions;
}

void fitReportHeader(const std::function<QWidget*(Control)>& widget) {
    fitTitle(Label9, widget);
    fitTitle(Label10, widget);
    fitSystemsRow(widget);
    for (const HeaderCaption& caption : Captions) {
        fitCaption(caption, widget);
    }
}

}  // namespace pelgor
