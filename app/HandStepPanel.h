#pragma once
// CHandStepPanel: the Hand pane's stepping through the drawing in front, decision by decision. Its
// buttons go to the first step, the previous one, the next one, the next street and the last (the
// whole hand), as do the keys Home, Left, Right, Down and End while the pane has the focus, and
// Ctrl+Shift with those keys anywhere in the window; the slider goes to any step. At each step the
// drawing veils what has not happened yet and frames the current box (CHandStepOverlay), and the
// panel shows what the table looks like after it: the board so far, the pot, each player's chips
// behind and in front, and the cards: the hero's, and the others' once they are shown down (or at
// once with "Show all cards"). At an action it shows what the actor faced (CDecisionFigures): the
// pot odds, the equity a call needs, the effective stack and SPR, and the actor's equity against
// the hands shown at showdown or the ranges written in the player boxes. "Amounts in bb" writes
// every amount in big blinds.
//
// "Edit Range..." asks the pane to open the range editor.
//
// A drawing made by hand steps through its boxes in the same order; with no hand behind it the
// panel shows what the boxes say.

#include "app/DecisionFigures.h"
#include "app/HandStepOverlay.h"
#include "app/HandStepper.h"

#include <QPointer>
#include <QWidget>

#include <map>

class QCheckBox;
class QLabel;
class QSlider;
class QToolButton;

namespace potflow {

class CPotflowView;

class CHandStepPanel : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Previous, Next, NextStreet, Last, ButtonCount };

    explicit CHandStepPanel(QWidget* parent = nullptr);
    ~CHandStepPanel() override;

    // The drawing stepped through; null for none. Starts at the last step (nothing veiled).
    void SetView(CPotflowView* view);
    // Reads the drawing again (it changed), keeping the step where it can.
    void Rebuild();

    int Position() const { return m_position; }
    void SetPosition(int position);
    void Go(Button button);

    const CHandStepper& Stepper() const { return m_stepper; }
    // The figures shown for the current step, line by line.
    QStringList Lines() const;

    QToolButton* GetButton(Button button) const { return m_buttons[button]; }
    QSlider* GetSlider() const { return m_slider; }
    QLabel* GetStepLabel() const { return m_stepLabel; }
    QLabel* GetFigures() const { return m_figures; }
    QCheckBox* GetShowCards() const { return m_showCards; }
    QCheckBox* GetBigBlinds() const { return m_bigBlinds; }
    CHandStepOverlay* GetOverlay() const { return m_overlay; }
    QToolButton* GetRangeButton() const { return m_rangeButton; }

signals:
    // "Edit Range...": the pane opens the range editor on the player chosen.
    void RangeRequested();

private:
    void Show();
    QStringList HandLines(const CHandStepper::CPoint& point) const;
    QStringList BoxLines(const CHandStepper::CPoint& point) const;
    std::map<int, std::string> Ranges() const;

    CHandStepper m_stepper;
    int m_position = 0;
    const void* m_builtHand = nullptr;
    QPointer<CPotflowView> m_view;
    QPointer<CHandStepOverlay> m_overlay;
    QToolButton* m_buttons[ButtonCount] = {};
    QSlider* m_slider = nullptr;
    QLabel* m_stepLabel = nullptr;
    QLabel* m_figures = nullptr;
    QCheckBox* m_showCards = nullptr;
    QCheckBox* m_bigBlinds = nullptr;
    QToolButton* m_rangeButton = nullptr;
    // The decisions worked out so far, by step, with the ranges they were worked out against.
    mutable std::map<int, CDecisionFigures::CDecision> m_decisions;
    mutable std::map<int, std::string> m_decisionRanges;
};

} // namespace potflow
