/*
 * Declares a two-state lamp widget whose kind fixes its lit colour; setLit() emits changed only on
 * an actual change of state.
 */
#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

// A round lamp, lit or dark.
class Lamp : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Red, Green };

    explicit Lamp(Kind kind, QWidget* parent = nullptr);

    bool isLit() const { return lit_; }
    void setLit(bool lit);

signals:
    void changed(bool lit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor litColor_;
    bool lit_ = false;
};

} // namespace platform
