"""Message tables: configXml/MessageTemplate*.xml, one element per row under XML_TABLE with the
attribute "Key" first and then "Text" (the reader keys rows by the first attribute). Colour markup
sits inside the attribute, escaped, and every tag is closed."""

from xml.sax.saxutils import escape

RED = "<color=FF0000>%s</color>"

# key: (English, Chinese, French, Korean)
MESSAGES = [
    ("common:yes", ("Yes", "是", "Oui", "예")),
    ("common:no", ("No", "否", "Non", "아니요")),
    ("common:heart", ("Not enough hearts!", "爱心不够啦！", "Pas assez de cœurs !", "하트가 부족해요!")),
    ("cloth:heart", ("Buy this with %s?" % (RED % "hearts"), "用%s买这件吗？" % (RED % "爱心"),
                     "L'acheter avec des %s ?" % (RED % "cœurs"), "%s로 살까요?" % (RED % "하트"))),
    ("info:contact_us", ("Contact us", "联系我们", "Nous contacter", "문의하기")),
    ("info:like_us", ("Like us", "关注我们", "Suivez-nous", "좋아요")),
    ("info:rate_us", ("Rate us", "给我们评分", "Notez-nous", "평가하기")),
    ("snapshot:share", ("Share", "分享", "Partager", "공유")),
    ("snapshot:email", ("E-mail", "邮件", "E-mail", "이메일")),
    ("snapshot:photos", ("Save", "保存", "Enregistrer", "저장")),
    ("snapshot:show", ("Show", "展示", "Montrer", "보여주기")),
    ("show:alter_title", ("Pet show", "宠物展示", "Concours", "펫 쇼")),
    ("show:alter_text", ("Send us your photo?", "把照片发给我们吗？", "Nous envoyer ta photo ?", "사진을 보낼까요?")),
    ("show:content_title", ("My pet", "我的宠物", "Mon animal", "내 펫")),
    ("show:content_text", ("Look at my pet!", "快看我的宠物！", "Regarde mon animal !", "내 펫을 봐요!")),
    ("photo:share", ("Share", "分享", "Partager", "공유")),
    ("photo:album", ("Keep", "保存", "Garder", "보관")),
    ("photo:delete", ("Delete", "删除", "Supprimer", "삭제")),
    ("commontips:tips01", ("Good job!", "干得好！", "Bon travail !", "잘했어요!")),
    ("commontips:tips02", ("Pretty good!", "真不错！", "Très bien !", "아주 좋아요!")),
    ("commontips:tips03", ("Bravo!", "太棒了！", "Bravo !", "브라보!")),
    ("commontips:tips04", ("Well done!", "做得好！", "Bien joué !", "훌륭해요!")),
    ("album:tips", ("Drag photos into the book", "把照片拖到相册里", "Glisse les photos dans l'album",
                    "사진을 앨범으로 끌어요")),
    ("album:tips2", ("No photos yet: go and %s!" % (RED % "take one"), "还没有照片，先去%s吧！" % (RED % "拍照"),
                     "Pas encore de photo : va en %s !" % (RED % "prendre une"),
                     "사진이 없어요: %s!" % (RED % "찍으러 가요"))),
    ("gift:done", ("You have every gift!", "礼物全部收集完啦！", "Tu as tous les cadeaux !", "선물을 모두 모았어요!")),
    ("common:perfect", ("Perfect", "完美", "Parfait", "완벽해요")),
    ("common:great", ("Great", "很棒", "Super", "멋져요")),
    ("common:good", ("Good", "不错", "Bien", "좋아요")),
]

KEYS = [k for k, _ in MESSAGES]

# file: index of its language in the tuples above
FILES = {
    "configXml/MessageTemplate.xml": 0,
    "configXml/MessageTemplate_Chinese.xml": 1,
    "configXml/MessageTemplate_French.xml": 2,
    "configXml/MessageTemplate_Korean.xml": 3,
}


def attr(s):
    return escape(s, {'"': "&quot;"})


def document(rows):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<XML_TABLE>"]
    for key, text in rows:
        lines.append('  <MessageTemplate Key="%s" Text="%s"/>' % (attr(key), attr(text)))
    lines.append("</XML_TABLE>")
    return "\n".join(lines) + "\n"


def build(pack):
    for path, lang in FILES.items():
        pack.add(path, document([(k, texts[lang]) for k, texts in MESSAGES]))
        pack.messages[path] = list(KEYS)
