/****************************************************************************
** Meta object code from reading C++ file 'MessagePlayback.h'
**
** Created by: The Qt Meta Object Compiler version 68 (Qt 6.4.2)
**
** WARNING! All changes made in this file will be lost!
*****************************************************************************/

#include <memory>
#include "../../../../platform/audio/MessagePlayback.h"
#include <QtCore/qmetatype.h>
#if !defined(Q_MOC_OUTPUT_REVISION)
#error "The header file 'MessagePlayback.h' doesn't include <QObject>."
#elif Q_MOC_OUTPUT_REVISION != 68
#error "This file was generated using the moc from 6.4.2. It"
#error "cannot be used with the include files from this version of Qt."
#error "(The moc has changed too much.)"
#endif

#ifndef Q_CONSTINIT
#define Q_CONSTINIT
#endif

QT_BEGIN_MOC_NAMESPACE
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
namespace {
// Six offset/length pairs (12 uints) are followed by the names, each sized with its terminator,
// for example 25 + 1 = 26 for the class name.
struct qt_meta_stringdata_platform__MessagePlayback_t {
    uint offsetsAndSizes[12];
    char stringdata0[26];
    char stringdata1[16];
    char stringdata2[1];
    char stringdata3[11];
    char stringdata4[11];
    char stringdata5[8];
};
// The offsets array here is 12 × 4 = 48 bytes with a 4-byte uint, so "progressChanged" at string
// offset 26 is stored as 74.
#define QT_MOC_LITERAL(ofs, len) \
    uint(sizeof(qt_meta_stringdata_platform__MessagePlayback_t::offsetsAndSizes) + ofs), len 
// The two qint64 parameter names take string indexes 3 and 4, and "stopped" is index 5.
Q_CONSTINIT static const qt_meta_stringdata_platform__MessagePlayback_t qt_meta_stringdata_platform__MessagePlayback = {
    {
        QT_MOC_LITERAL(0, 25),  // "platform::MessagePlayback"
        QT_MOC_LITERAL(26, 15),  // "progressChanged"
        QT_MOC_LITERAL(42, 0),  // ""
        QT_MOC_LITERAL(43, 10),  // "positionMs"
        QT_MOC_LITERAL(54, 10),  // "durationMs"
        QT_MOC_LITERAL(65, 7)   // "stopped"
    },
    "platform::MessagePlayback",
    "progressChanged",
    "",
    "positionMs",
    "durationMs",
    "stopped"
};
#undef QT_MOC_LITERAL
} // unnamed namespace

// By its own labels, this table lists two signals starting at index 14. The first takes two 64-bit
// integers named positionMs and durationMs; the second takes no arguments.
Q_CONSTINIT static const uint qt_meta_data_platform__MessagePlayback[] = {

 // content:
      10,       // revision
       0,       // classname
       0,    0, // classinfo
       2,   14, // methods
       0,    0, // properties
       0,    0, // enums/sets
       0,    0, // constructors
       0,       // flags
       2,       // signalCount

 // signals: name, argc, parameters, tag, flags, initial metatype offsets
       1,    2,   26,    2, 0x06,    1 /* Public */,
       5,    0,   31,    2, 0x06,    4 /* Public */,

 // signals: parameters
    QMetaType::Void, QMetaType::LongLong, QMetaType::LongLong,    3,    4,
    QMetaType::Void,

       0        // eod
};

// The type array lists MessagePlayback, then void with two qint64 arguments for progressChanged,
// then void alone for stopped.
Q_CONSTINIT const QMetaObject platform::MessagePlayback::staticMetaObject = { {
    QMetaObject::SuperData::link<QObject::staticMetaObject>(),
    qt_meta_stringdata_platform__MessagePlayback.offsetsAndSizes,
    qt_meta_data_platform__MessagePlayback,
    qt_static_metacall,
    nullptr,
    qt_incomplete_metaTypeArray<qt_meta_stringdata_platform__MessagePlayback_t,
        // Q_OBJECT / Q_GADGET
        QtPrivate::TypeAndForceComplete<MessagePlayback, std::true_type>,
        // method 'progressChanged'
        QtPrivate::TypeAndForceComplete<void, std::false_type>,
        QtPrivate::TypeAndForceComplete<qint64, std::false_type>,
        QtPrivate::TypeAndForceComplete<qint64, std::false_type>,
        // method 'stopped'
        QtPrivate::TypeAndForceComplete<void, std::false_type>
    >,
    nullptr
} };

// progressChanged reads its two arguments from _a[1] and _a[2]. stopped needs no arguments, so
// only its id is used.
void platform::MessagePlayback::qt_static_metacall(QObject *_o, QMetaObject::Call _c, int _id, void **_a)
{
    if (_c == QMetaObject::InvokeMetaMethod) {
        auto *_t = static_cast<MessagePlayback *>(_o);
        (void)_t;
        switch (_id) {
        case 0: _t->progressChanged((*reinterpret_cast< std::add_pointer_t<qint64>>(_a[1])),(*reinterpret_cast< std::add_pointer_t<qint64>>(_a[2]))); break;
        case 1: _t->stopped(); break;
        default: ;
        }
    } else if (_c == QMetaObject::IndexOfMethod) {
        // Compares the member pointer given in _a[1] against each signal in order, and writes 0 or
        // 1 on a match.
        int *result = reinterpret_cast<int *>(_a[0]);
        {
            using _t = void (MessagePlayback::*)(qint64 , qint64 );
            if (_t _q_method = &MessagePlayback::progressChanged; *reinterpret_cast<_t *>(_a[1]) == _q_method) {
                *result = 0;
                return;
            }
        }
        {
            using _t = void (MessagePlayback::*)();
            if (_t _q_method = &MessagePlayback::stopped; *reinterpret_cast<_t *>(_a[1]) == _q_method) {
                *result = 1;
                return;
            }
        }
    }
}

const QMetaObject *platform::MessagePlayback::metaObject() const
{
    // Prefers a dynamic meta-object when the object has one.
    return QObject::d_ptr->metaObject ? QObject::d_ptr->dynamicMetaObject() : &staticMetaObject;
}

void *platform::MessagePlayback::qt_metacast(const char *_clname)
{
    if (!_clname) return nullptr;
    // Only the exact class name returns this; other names go to QObject.
    if (!strcmp(_clname, qt_meta_stringdata_platform__MessagePlayback.stringdata0))
        return static_cast<void*>(this);
    return QObject::qt_metacast(_clname);
}

int platform::MessagePlayback::qt_metacall(QMetaObject::Call _c, int _id, void **_a)
{
    // Ids still non-negative after QObject belong to this class, starting at 0.
    _id = QObject::qt_metacall(_c, _id, _a);
    if (_id < 0)
        return _id;
    if (_c == QMetaObject::InvokeMetaMethod) {
        if (_id < 2)
            qt_static_metacall(this, _c, _id, _a);
        // With two signals, an id of 3 becomes 1 and is left for a subclass.
        _id -= 2;
    } else if (_c == QMetaObject::RegisterMethodArgumentMetaType) {
        if (_id < 2)
            *reinterpret_cast<QMetaType *>(_a[0]) = QMetaType();
        _id -= 2;
    }
    return _id;
}

// SIGNAL 0
void platform::MessagePlayback::progressChanged(qint64 _t1, qint64 _t2)
{
    // The argument slots hold the addresses of the two qint64 values, in parameter order after the
    // null return slot.
    void *_a[] = { nullptr, const_cast<void*>(reinterpret_cast<const void*>(std::addressof(_t1))), const_cast<void*>(reinterpret_cast<const void*>(std::addressof(_t2))) };
    QMetaObject::activate(this, &staticMetaObject, 0, _a);
}

// SIGNAL 1
void platform::MessagePlayback::stopped()
{
    // No arguments are passed, so the argument array is null.
    QMetaObject::activate(this, &staticMetaObject, 1, nullptr);
}
QT_WARNING_POP
QT_END_MOC_NAMESPACE
