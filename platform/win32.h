// The system calls the game makes, in one include: our own stand-in for the
// handheld's services. For tests and tools; the program's own files include
// the one header they need (it is a big include), and never SDL or POSIX.
#pragma once

#include "platform/clock.h"
#include "platform/critical_section.h"
#include "platform/ddraw.h"
#include "platform/file_mapping.h"
#include "platform/files.h"
#include "platform/format_message.h"
#include "platform/gdi.h"
#include "platform/keys.h"
#include "platform/last_error.h"
#include "platform/message_box.h"
#include "platform/module.h"
#include "platform/program_path.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "platform/system_info.h"
#include "platform/text_convert.h"
#include "platform/types.h"
#include "platform/window.h"
