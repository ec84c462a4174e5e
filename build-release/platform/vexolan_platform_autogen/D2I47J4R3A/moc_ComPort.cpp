/****************************************************************************
** Meta object code from reading C++ file 'ComPort.h'
**
** Created by: The Qt Meta Object Compiler version 68 (Qt 6.4.2)
**
** WARNING! All changes made in this file will be lost!
*****************************************************************************/

#include <memory>
#include "../../../../platform/serial/ComPort.h"
#include <QtCore/qmetatype.h>
#if !defined(Q_MOC_OUTPUT_REVISION)
#error "The header file 'ComPort.h' doesn't include <QObject>."
#elif Q_MOC_OUTPUT_REVISION != 68
#error "This file was generated using the moc from 6.4.2. It"
#error "cannot be used with the include files from this version of Qt."
#error "(The moc has changed too much.)"
#endif

#ifndef Q_CONSTINIT
#define Q_CONSTINIT
#endif

// The deprecation warnings switched off here are restored by the QT_WARNING_POP at the end.
QT_BEGIN_MOC_NAMESPACE
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
namespace {
// Seven offset/length pairs (14 uints) are followed by each name as its own char array. Each array
// is the name's length plus its terminator, for example 17 + 1 = 18 for the class name.
struct qt_meta_stringdata_platform__ComPort_t {
    uint offsetsAndSizes[14];
    char stringdata0[18];
    char stringdata1[18];
    char stringdata2[1];
    char stringdata3[5];
    char stringdata4[11];
    char stringdata5[3];
    char stringdata6[11];
};
// Offsets are counted from the start of the offsets array, so its own size is added. With a 4-byte
// uint that is 14 × 4 = 56, which puts "connectionChanged" (string offset 18) at 74.
#define QT_MOC_LITERAL(ofs, len) \
    uint(sizeof(qt_meta_stringdata_platform__ComPort_t::offsetsAndSizes) + ofs), len 
// String offsets advance by each length plus one: 0, 18, 36 for the empty name, then 37, and so
// on. The empty string serves as the tag of every signal.
Q_CONSTINIT static const qt_meta_stringdata_platform__ComPort_t qt_meta_stringdata_platform__ComPort = {
    {
        QT_MOC_LITERAL(0, 17),  // "platform::ComPort"
        QT_MOC_LITERAL(18, 17),  // "connectionChanged"
        QT_MOC_LITERAL(36, 0),  // ""
        QT_MOC_LITERAL(37, 4),  // "open"
        QT_MOC_LITERAL(42, 10),  // "ctsChanged"
        QT_MOC_LITERAL(53, 2),  // "on"
        QT_MOC_LITERAL(56, 10)   // "dsrChanged"
    },
    "platform::ComPort",
    "connectionChanged",
    "",
    "open",
    "ctsChanged",
    "on",
    "dsrChanged"
};
#undef QT_MOC_LITERAL
} // unnamed namespace

// By its own labels, this table lists three methods starting at index 14, all of them signals,
// each taking one bool. Their parameter names point back into the string table.
Q_CONSTINIT static const uint qt_meta_data_platform__ComPort[] = {

 // content:
      10,       // revision
       0,       // classname
       0,    0, // classinfo
       3,   14, // methods
       0,    0, // properties
       0,    0, // enums/sets
       0,    0, // constructors
       0,       // flags
       3,       // signalCount

 // signals: name, argc, parameters, tag, flags, initial metatype offsets
       1,    1,   32,    2, 0x06,    1 /* Public */,
       4,    1,   35,    2, 0x06,    3 /* Public */,
       6,    1,   38,    2, 0x06,    5 /* Public */,

 // signals: parameters
    QMetaType::Void, QMetaType::Bool,    3,
    QMetaType::Void, QMetaType::Bool,    5,
    QMetaType::Void, QMetaType::Bool,    5,

       0        // eod
};

// Links ComPort's meta-object to QObject's. Qt reaches the names, the table, the dispatcher, and
// the return and argument types of each signal through it.
Q_CONSTINIT const QMetaObject platform::ComPort::staticMetaObject = { {
    QMetaObject::SuperData::link<QObject::staticMetaObject>(),
    qt_meta_stringdata_platform__ComPort.offsetsAndSizes,
    qt_meta_data_platform__ComPort,
    qt_static_metacall,
    nullptr,
    qt_incomplete_metaTypeArray<qt_meta_stringdata_platform__ComPort_t,
        // Q_OBJECT / Q_GADGET
        QtPrivate::TypeAndForceComplete<ComPort, std::true_type>,
        // method 'connectionChanged'
        QtPrivate::TypeAndForceComplete<void, std::false_type>,
        QtPrivate::TypeAndForceComplete<bool, std::false_type>,
        // method 'ctsChanged'
        QtPrivate::TypeAndForceComplete<void, std::false_type>,
        QtPrivate::TypeAndForceComplete<bool, std::false_type>,
        // method 'dsrChanged'
        QtPrivate::TypeAndForceComplete<void, std::false_type>,
        QtPrivate::TypeAndForceComplete<bool, std::false_type>
    >,
    nullptr
} };

// For InvokeMetaMethod, _a[0] is the return slot and _a[1] points to the bool argument. Ids
// outside 0 to 2 do nothing.
void platform::ComPort::qt_static_metacall(QObject *_o, QMetaObject::Call _c, int _id, void **_a)
{
    if (_c == QMetaObject::InvokeMetaMethod) {
        auto *_t = static_cast<ComPort *>(_o);
        (void)_t;
        switch (_id) {
        case 0: _t->connectionChanged((*reinterpret_cast< std::add_pointer_t<bool>>(_a[1]))); break;
        case 1: _t->ctsChanged((*reinterpret_cast< std::add_pointer_t<bool>>(_a[1]))); break;
        case 2: _t->dsrChanged((*reinterpret_cast< std::add_pointer_t<bool>>(_a[1]))); break;
        default: ;
        }
    } else if (_c == QMetaObject::IndexOfMethod) {
        // Used when a connection names a signal by member pointer. It writes the matching index
        // and leaves result untouched when nothing matches.
        int *result = reinterpret_cast<int *>(_a[0]);
        {
            using _t = void (ComPort::*)(bool );
            if (_t _q_method = &ComPort::connectionChanged; *reinterpret_cast<_t *>(_a[1]) == _q_method) {
                *result = 0;
                return;
            }
        }
        {
            using _t = void (ComPort::*)(bool );
            if (_t _q_method = &ComPort::ctsChanged; *reinterpret_cast<_t *>(_a[1]) == _q_method) {
                *result = 1;
                return;
            }
        }
        {
            using _t = void (ComPort::*)(bool );
            if (_t _q_method = &ComPort::dsrChanged; *reinterpret_cast<_t *>(_a[1]) == _q_method) {
                *result = 2;
                return;
            }
        }
    }
}

const QMetaObject *platform::ComPort::metaObject() const
{
    // A dynamic meta-object set on the object takes precedence over the static one.
    return QObject::d_ptr->metaObject ? QObject::d_ptr->dynamicMetaObject() : &staticMetaObject;
}

void *platform::ComPort::qt_metacast(const char *_clname)
{
    if (!_clname) return nullptr;
    // An exact class-name match returns this; any other name is passed on to QObject.
    if (!strcmp(_clname, qt_meta_stringdata_platform__ComPort.stringdata0))
        return static_cast<void*>(this);
    return QObject::qt_metacast(_clname);
}

int platform::ComPort::qt_metacall(QMetaObject::Call _c, int _id, void **_a)
{
    // QObject handles its own ids first, and a negative result means the call has been dealt with.
    // What remains is counted from ComPort's first signal.
    _id = QObject::qt_metacall(_c, _id, _a);
    if (_id < 0)
        return _id;
    if (_c == QMetaObject::InvokeMetaMethod) {
        if (_id < 3)
            qt_static_metacall(this, _c, _id, _a);
        // Subtracting 3 hands any higher id on to a subclass. For example, an id of 1 calls
        // ctsChanged and returns -2.
        _id -= 3;
    } else if (_c == QMetaObject::RegisterMethodArgumentMetaType) {
        if (_id < 3)
            *reinterpret_cast<QMetaType *>(_a[0]) = QMetaType();
        _id -= 3;
    }
    return _id;
}

// SIGNAL 0
void platform::ComPort::connectionChanged(bool _t1)
{
    // The null first slot is the unused return value, and the second slot holds the address of the
    // bool.
    void *_a[] = { nullptr, const_cast<void*>(reinterpret_cast<const void*>(std::addressof(_t1))) };
    // Index 0 here matches case 0 in qt_static_metacall and the first row of the table.
    QMetaObject::activate(this, &staticMetaObject, 0, _a);
}

// SIGNAL 1
void platform::ComPort::ctsChanged(bool _t1)
{
    void *_a[] = { nullptr, const_cast<void*>(reinterpret_cast<const void*>(std::addressof(_t1))) };
    // Emits to every receiver connected to signal index 1.
    QMetaObject::activate(this, &staticMetaObject, 1, _a);
}

// SIGNAL 2
void platform::ComPort::dsrChanged(bool _t1)
{
    void *_a[] = { nullptr, const_cast<void*>(reinterpret_cast<const void*>(std::addressof(_t1))) };
    // Same pattern with index 2.
    QMetaObject::activate(this, &staticMetaObject, 2, _a);
}
QT_WARNING_POP
QT_END_MOC_NAMESPACE
