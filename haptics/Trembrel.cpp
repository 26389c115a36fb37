#include "haptics/Trembrel.h"

void Trembrel::Trigger(iOSFeedbackType /*feedbackType*/) {}
