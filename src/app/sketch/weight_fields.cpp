#include "app/sketch/weight_fields.hpp"

#include <QFormLayout>
#include <QLineEdit>

#include "core/number_format.hpp"
#include "form/entry_number.hpp"

namespace pelgor {

namespace {

QLineEdit* weightField(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaximumWidth(90);
    return field;
}

}  // namespace

WeightFields::WeightFields(QWidget* parent)
    : QWidget(parent),
      sigmaAngle_(weightField("SigmaAngleField", this)),
      sigmaDistance_(weightField("SigmaDistanceField", this)),
      sigmaPpm_(weightField("SigmaPpmField", this)) {
    auto* fields = new QFormLayout(this);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addRow(QStringLiteral("СКО угла σβ, сек.:"), sigmaAngle_);
    fields->addRow(QStringLiteral("СКО линии A, мм:"), sigmaDistance_);
    fields->addRow(QStringLiteral("B, мм/км:"), sigmaPpm_);
    for (QLineEdit* field : {sigmaAngle_, sigmaDistance_, sigmaPpm_}) {
        connect(field, &QLineEdit::returnPressed, this, &WeightFields::submitted);
    }
}

void WeightFields::showWeights(const AdjustmentWeights& weights) {
    sigmaAngle_->setText(QString::fromStdString(formatFixed(weights.angle, 2)));
    sigmaDistance_->setText(QString::fromStdString(formatFixed(weights.distanceA, 2)));
    sigmaPpm_->setText(QString::fromStdString(formatFixed(weights.distancePpm, 2)));
}

std::variant<AdjustmentWeights, QString> WeightFields::weights() const {
    AdjustmentWeights weights;
    const struct {
        QLineEdit* field;
        double* value;
        const char* caption;
        bool zeroAllowed;  // the constant part of a leg's σ may be 0
    } fields[] = {{sigmaAngle_, &weights.angle, "СКО угла", false},
                  {sigmaDistance_, &weights.distanceA, "A", true},
                  {sigmaPpm_, &weights.distancePpm, "B", true}};
    for (const auto& f : fields) {
        const auto number =
            parseEntryNumber(f.field->text().toStdString(), regionalDecimalSeparator());
        if (!number || *number < 0 || (*number == 0 && !f.zeroAllowed)) {
            f.field->setFocus();
            return QStringLiteral("Неверное значение в поле «") + QString::fromUtf8(f.caption) +
                   QStringLiteral("»: ") + f.field->text();
        }
        *f.value = *number;
    }
    return weights;
}

}  // namespace pelgor
