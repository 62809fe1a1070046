#pragma once

class QMenuBar;
class TControlForm;

// The main menu of the control window ("CarvoraMainMenu"). Every entry is an
// action named after the window's handler it triggers.
QMenuBar* CarvoraMenuAufbauen(TControlForm& form);
