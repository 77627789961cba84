#include "app/ProgressLabel.h"

#include <QLabel>

#include "app/Controls.h"
#include "app/MainWindow.h"

namespace quarnel {
namespace {

constexpr int kRed = 255;
constexpr int kBlue = 16711680;

}  // namespace

ProgressLabel::ProgressLabel(MainWindow& window) : window_(window) {
    window_.标签17->setVisible(true);
}

ProgressLabel::~ProgressLabel() {
    window_.标签17->setText(QString());
    window_.标签17->setVisible(false);
}

void ProgressLabel::LetEventsRun() { window_.desktop.PumpEvents(); }

// 255 (red) becomes 16711680 (blue); any other colour becomes red.
void ProgressLabel::NextPart() {
    window_.SetProgressColour(window_.ProgressColour() == kRed ? kBlue : kRed);
}

void ProgressLabel::Caption(std::string_view text) { window_.标签17->setText(Qs(text)); }

}  // namespace quarnel
