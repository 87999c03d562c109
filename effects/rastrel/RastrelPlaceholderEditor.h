#pragma once

class MyEditor;
class MyEffect;

/** An empty editor of the panel's designed size (580 x 377), until the effect's own panel exists. */
MyEditor* makeRastrelPlaceholderEditor(MyEffect* effect);
