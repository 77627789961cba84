#pragma once
// The subcommands: each maps its operands to the same exam operation the window calls and
// reports what the window would show. Each returns the process's exit status.
#include "cli/Invocation.h"

namespace quarnel::cli {

int SaveTemplate(const Invocation& call);  // template FILE
int Import(const Invocation& call);        // import EXAM ROSTER
int SetRooms(const Invocation& call);      // rooms EXAM N
int Assign(const Invocation& call);        // assign EXAM ROOM CLASS A B
int Clear(const Invocation& call);         // clear EXAM ROOM
int Invigilate(const Invocation& call);    // invigilate EXAM ROOM LOCATION NAMES
// auto EXAM --per-room N [--single] [--grades 一,二] [--dry-run]
int AutoAllocate(const Invocation& call);
int UndoAutoAllocate(const Invocation& call);  // undo-auto EXAM
// numbers EXAM [--pattern P] [--replace] [--year YY] [--dry-run]
int MakeNumbers(const Invocation& call);
int Labels(const Invocation& call);  // labels EXAM FILE [--yes]
int Export(const Invocation& call);  // export EXAM FILE
// pack EXAM FILE [--forms 分布表,...] [--columns C] [--rows R] [--by-column] [--yes]
int Pack(const Invocation& call);
int Status(const Invocation& call);  // status EXAM
// student EXAM add CLASS NAME [--exam-number N] [--seat S] | edit CLASS POSITION [--name ...]
// [--seat ...] [--exam-number ...] | withdraw CLASS POSITION | restore CLASS POSITION
int Student(const Invocation& call);
int ListExams(const Invocation& call);   // exams
int RemoveExam(const Invocation& call);  // remove-exam EXAM --yes
// check EXAM: the warnings before printing on standard output, exit status 1 when there are any
int Check(const Invocation& call);

}  // namespace quarnel::cli
