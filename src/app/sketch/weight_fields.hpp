#pragma once

#include <QString>
#include <QWidget>
#include <variant>

#include "traverse/least_squares.hpp"

class QLineEdit;

namespace pelgor {

// The a priori weights of an adjustment as three fields: σβ in seconds, A
// in millimetres and B in millimetres per kilometre.
class WeightFields : public QWidget {
    Q_OBJECT
  public:
    explicit WeightFields(QWidget* parent = nullptr);

    void showWeights(const AdjustmentWeights& weights);
    // The weights typed, or what is wrong with a field (which takes the
    // focus): σβ must be a positive number, A and B numbers not below 0.
    std::variant<AdjustmentWeights, QString> weights() const;

  signals:
    // Enter was pressed in one of the fields: the weights are to be used.
    void submitted();

  private:
    QLineEdit* sigmaAngle_;
    QLineEdit* sigmaDistance_;
    QLineEdit* sigmaPpm_;
};

}  // namespace pelgor
