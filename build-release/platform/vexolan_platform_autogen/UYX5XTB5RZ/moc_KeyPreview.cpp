/****************************************************************************
** Meta object code from reading C++ file 'KeyPreview.h'
**
** Created by: The Qt Meta Object Compiler version 68 (Qt 6.4.2)
**
** WARNING! All changes made in this file will be lost!
*****************************************************************************/

#include <memory>
#include "../../../../platform/ui/KeyPreview.h"
#include <QtCore/qmetatype.h>
#if !defined(Q_MOC_OUTPUT_REVISION)
#error "The header file 'KeyPreview.h' doesn't include <QObject>."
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
// Six offset/length pairs are followed by the names. The argument type's name,
// "platform::KeyStroke", is stored as its own string.
struct qt_meta_stringdata_platform__KeyPreview_t {
    uint offsetsAndSizes[12];
    char stringdata0[21];
    char stringdata1[8];
    char stringdata2[1];
    char stringdata3[20];
    char stringdata4[4];
    char stringdata5[6];
};
// The offsets array here is 12 × 4 = 48 bytes, so "keyDown" at string offset 21 is stored as 69.
#define QT_MOC_LITERAL(ofs, len) \
    uint(sizeof(qt_meta_stringdata_platform__KeyPreview_t::offsetsAndSizes) + ofs), len 
// Both signals share the parameter name "key" at index 4 and the empty tag at index 2.
Q_CONSTINIT static const qt_meta_stringdata_platform__KeyPreview_t qt_meta_stringdata_platform__KeyPreview = {
    {
        QT_MOC_LITERAL(0, 20),  // "platform::KeyPreview"
        QT_MOC_LITERAL(21, 7),  // "keyDown"
        QT_MOC_LITERAL(29, 0),  // ""
        QT_MOC_LITERAL(30, 19),  // "platform::KeyStroke"
        QT_MOC_LITERAL(50, 3),  // "key"
        QT_MOC_LITERAL(54, 5)   // "keyUp"
    },
    "platform::KeyPreview",
    "keyDown",
    "",
    "platform::KeyStroke",
    "key",
    "keyUp"
};
#undef QT_MOC_LITERAL
} // unnamed namespace

// By its own labels, this table lists two signals starting at index 14. Each takes one argument
// whose type entry refers to string index 3, and both name their parameter "key".
Q_CONSTINIT static const uint qt_meta_data_platform__KeyPreview[] = {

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
       1,    1,   26,    2, 0x06,    1 /* Public */,
       5,    1,   29,    2, 0x06,    3 /* Public */,

 // signals: parameters
    QMetaType::Void, 0x80000000 | 3,    4,
    QMetaType::Void, 0x80000000 | 3,    4,

       0        // eod
};

// The type array gives both signals a const KeyStroke reference argument, matching their
// declarations.
Q_CONSTINIT const QMetaObject platform::KeyPreview::staticMetaObject = { {
    QMetaObject::SuperData::link<QObject::staticMetaObject>(),
    qt_meta_stringdata_platform__KeyPreview.offsetsAndSizes,
    qt_meta_data_platform__KeyPreview,
    qt_static_metacall,
    nullptr,
    qt_incomplete_metaTypeArray<qt_meta_stringdata_platform__KeyPreview_t,
        // Q_OBJECT / Q_GADGET
        QtPrivate::TypeAndForceComplete<KeyPreview, std::true_type>,
        // method 'keyDown'
        QtPrivate::TypeAndForceComplete<void, std::false_type>,
        QtPrivate::TypeAndForceComplete<const platform::KeyStroke &, std::false_type>,
        // method 'keyUp'
        QtPrivate::TypeAndForceComplete<void, std::false_type>,
        QtPrivate::TypeAndForceComplete<const platform::KeyStroke &, std::false_type>
    >,
    nullptr
} };

// The KeyStroke is read through the pointer in _a[1] and passed on by reference.
void platform::KeyPreview::qt_static_metacall(QObject *_o, QMetaObject::Call _c, int _id, void **_a)
{
    if (_c == QMetaObject::InvokeMetaMethod) {
        auto *_t = static_cast<KeyPreview *>(_o);
        (void)_t;
        switch (_id) {
        case 0: _t->keyDown((*reinterpret_cast< std::add_pointer_t<platform::KeyStroke>>(_a[1]))); break;
        case 1: _t->keyUp((*reinterpret_cast< std::add_pointer_t<platform::KeyStroke>>(_a[1]))); break;
        default: ;
        }
    } else if (_c == QMetaObject::IndexOfMethod) {
        // Finds the signal's index for a connection made by member pointer; keyDown is 0 and keyUp
        // is 1.
        int *result = reinterpret_cast<int *>(_a[0]);
        {
            using _t = void (KeyPreview::*)(const platform::KeyStroke & );
            if (_t _q_method = &KeyPreview::keyDown; *reinterpret_cast<_t *>(_a[1]) == _q_method) {
                *result = 0;
                return;
            }
        }
        {
            using _t = void (KeyPreview::*)(const platform::KeyStroke & );
            if (_t _q_method = &KeyPreview::keyUp; *reinterpret_cast<_t *>(_a[1]) == _q_method) {
                *result = 1;
                return;
            }
        }
    }
}

const QMetaObject *platform::KeyPreview::metaObject() const
{
    // Returns the dynamic meta-object when one is set, otherwise the static one.
    return QObject::d_ptr->metaObject ? QObject::d_ptr->dynamicMetaObject() : &staticMetaObject;
}

void *platform::KeyPreview::qt_metacast(const char *_clname)
{
    if (!_clname) return nullptr;
    // Matches the full name including the platform namespace; other names fall through to QObject.
    if (!strcmp(_clname, qt_meta_stringdata_platform__KeyPreview.stringdata0))
        return static_cast<void*>(this);
    return QObject::qt_metacast(_clname);
}

int platform::KeyPreview::qt_metacall(QMetaObject::Call _c, int _id, void **_a)
{
    // QObject first takes the ids of its own methods, and negative results are returned at once.
    _id = QObject::qt_metacall(_c, _id, _a);
    if (_id < 0)
        return _id;
    if (_c == QMetaObject::InvokeMetaMethod) {
        if (_id < 2)
            qt_static_metacall(this, _c, _id, _a);
        // Ids 0 and 1 are this class's two signals; the rest are shifted down by 2 for a subclass.
        _id -= 2;
    } else if (_c == QMetaObject::RegisterMethodArgumentMetaType) {
        if (_id < 2)
            *reinterpret_cast<QMetaType *>(_a[0]) = QMetaType();
        _id -= 2;
    }
    return _id;
}

// SIGNAL 0
void platform::KeyPreview::keyDown(const platform::KeyStroke & _t1)
{
    // Passes the KeyStroke's address without a copy, after the null return slot.
    void *_a[] = { nullptr, const_cast<void*>(reinterpret_cast<const void*>(std::addressof(_t1))) };
    // Index 0 ties keyDown to case 0 of the dispatcher.
    QMetaObject::activate(this, &staticMetaObject, 0, _a);
}

// SIGNAL 1
void platform::KeyPreview::keyUp(const platform::KeyStroke & _t1)
{
    void *_a[] = { nullptr, const_cast<void*>(reinterpret_cast<const void*>(std::addressof(_t1))) };
    // Index 1 ties keyUp to case 1 of the dispatcher.
    QMetaObject::activate(this, &staticMetaObject, 1, _a);
}
QT_WARNING_POP
QT_END_MOC_NAMESPACE
