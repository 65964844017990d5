#pragma once
// The title screen's once-a-day question: true when today's daily reward was already taken (also when
// today is a date paid recently, before the clock was moved). A missed day or a clock set back starts
// the run again (written to the save) before answering false.
bool isGetedPerDayMF();
