#pragma once

#include <QString>

#include "framework/Errors.h"

// The message of the EAppError the call raises; "" when it raises none.
template <typename F>
QString RaisedMessage(F&& call)
{
    try {
        call();
    } catch (const EAppError& e) {
        return e.Message();
    }
    return QString();
}
